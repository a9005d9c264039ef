#include "platform/line_printer.h"

#include <QFontMetricsF>
#include <QPrinter>

namespace platform {

LinePrinter::LinePrinter(QPrinter& printer) : printer_(printer), metrics_(font_, &printer) {}

LinePrinter::~LinePrinter() { Close(); }

bool LinePrinter::Open()
{
    Close();
    if (!painter_.begin(&printer_))
        return false;
    painter_.setFont(font_);
    page_ = 1;
    y_ = 0;
    pageBreakDue_ = false;
    return Healthy();
}

bool LinePrinter::Close()
{
    if (!painter_.isActive())
        return true;
    const bool ended = painter_.end();
    return ended && Healthy();
}

bool LinePrinter::BeginCopy()
{
    if (!painter_.isActive())
        return false;
    if (y_ > 0 && !printer_.newPage())
        return false;
    page_ = 1;
    y_ = 0;
    pageBreakDue_ = false;
    return Healthy();
}

void LinePrinter::SetFont(const QFont& font)
{
    font_ = font;
    metrics_ = QFontMetricsF(font_, &printer_);
    if (painter_.isActive())
        painter_.setFont(font_);
}

bool LinePrinter::Healthy() const { return printer_.printerState() != QPrinter::Error; }

bool LinePrinter::StartPageIfDue()
{
    // Note: a line too high for what is left of the page also starts one,
    // unless the page is still empty (a font taller than the whole page).
    if (!pageBreakDue_ && (y_ == 0 || y_ + LineHeight() <= printer_.height()))
        return true;
    if (!printer_.newPage())
        return false;
    if (!pageBreakDue_)
        ++page_;
    pageBreakDue_ = false;
    y_ = 0;
    return true;
}

qsizetype LinePrinter::FittingLength(const QString& text) const
{
    const qreal width = printer_.width();
    if (metrics_.horizontalAdvance(text) <= width)
        return text.size();
    qsizetype fits = 1;  // binary search over the prefix lengths
    qsizetype tooLong = text.size();
    while (tooLong - fits > 1) {
        const qsizetype middle = fits + (tooLong - fits) / 2;
        if (metrics_.horizontalAdvance(text.left(middle)) <= width)
            fits = middle;
        else
            tooLong = middle;
    }
    if (fits < text.size() && text.at(fits).isLowSurrogate() && fits > 1)
        --fits;  // keep a surrogate pair together
    return fits;
}

bool LinePrinter::PrintPiece(const QString& piece)
{
    if (!StartPageIfDue())
        return false;
    painter_.drawText(QPointF(0, y_ + metrics_.ascent()), piece);
    y_ += LineHeight();
    // The page ends once the next line of this font no longer fits; its
    // number counts on now, so the writer sees the new page before writing.
    if (y_ + LineHeight() > printer_.height()) {
        pageBreakDue_ = true;
        ++page_;
    }
    return Healthy();
}

bool LinePrinter::WriteLine(const QString& text)
{
    if (!painter_.isActive())
        return false;
    QString rest = text;
    do {
        const qsizetype length = FittingLength(rest);
        if (!PrintPiece(rest.left(length)))
            return false;
        rest.remove(0, length);
    } while (!rest.isEmpty());
    return true;
}

}  // namespace platform

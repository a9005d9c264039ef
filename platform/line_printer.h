// The line printer: each line written comes out below the previous one at
// the left edge of the printable area, in the current font. A line wider
// than the page continues on the next printed line, and when the next line
// would no longer fit, a new page begins by itself.
#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QString>

class QPrinter;

namespace platform {

class LinePrinter {
public:
    explicit LinePrinter(QPrinter& printer);
    ~LinePrinter();
    LinePrinter(const LinePrinter&) = delete;
    LinePrinter& operator=(const LinePrinter&) = delete;

    // Begins a print job on page 1 (ending a job still open); false when the
    // printer cannot begin one.
    bool Open();
    // Ends the job; false when the printer reported an error.
    bool Close();
    // Starts another copy within the job: on a new page, numbered 1 again;
    // false when the printer reported an error.
    bool BeginCopy();

    void SetFont(const QFont& font);
    // Prints text; false when the printer reported an error.
    bool WriteLine(const QString& text);
    // The number of the page the next line goes on, 1 on the first page of a
    // job.
    int PageNumber() const { return page_; }

private:
    bool StartPageIfDue();
    bool PrintPiece(const QString& piece);
    // How many characters of text, from its start, fit in one printed line:
    // at least one, so that printing always moves on.
    qsizetype FittingLength(const QString& text) const;
    qreal LineHeight() const { return metrics_.lineSpacing(); }
    bool Healthy() const;

    QPrinter& printer_;
    QPainter painter_;
    QFont font_;
    QFontMetricsF metrics_;  // of font_ on the printer
    int page_ = 0;
    qreal y_ = 0;               // top of the next line on the page
    bool pageBreakDue_ = false;  // the next line goes on a new page
};

}  // namespace platform

#include "about_box.h"

#include <QGridLayout>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QtGlobal>

#include "about_texts.h"

namespace {

// The fonts of the box are sized relative to the desktop's own UI font,
// in the proportions of a design whose form font is 13 pixels high.
constexpr double kFormFontPixels = 13.0;
constexpr double kLarge = 18.0 / kFormFontPixels;
constexpr double kMedium = 15.0 / kFormFontPixels;
constexpr double kForm = 1.0;

QFont ScaledFont(QFont font, double factor)
{
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * factor);
    else
        font.setPixelSize(qRound(font.pixelSize() * factor));
    return font;
}

// Gives a label a fixed width and the height its wrapped text needs at that
// width; a layout that takes its contents' size does not ask a label for
// its height at a given width by itself.
void WrapAt(QLabel* label, int width)
{
    label->setWordWrap(true);
    label->setFixedWidth(width);
    label->setFixedHeight(label->heightForWidth(width));
}

}  // namespace

TAbout::TAbout(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("About"));
    setWindowTitle(QStringLiteral("About this program..."));
    AppIcon = AddLabel(QStringLiteral("AppIcon"), QString(), kForm, false, false);
    Title = AddLabel(QStringLiteral("Title"), QStringLiteral("Kestrix"), kLarge, true, false);
    Version = AddLabel(QStringLiteral("Version"), aboutdlg::VersionText(QStringLiteral(KESTRIX_VERSION)), kForm,
                       false, false);
    ByLabel = AddLabel(QStringLiteral("ByLabel"), QStringLiteral("by"), kMedium, false, false);
    Author = AddLabel(QStringLiteral("Author"), QStringLiteral("the Kestrix developers"), kLarge, true, false);
    Address = AddLabel(QStringLiteral("Address"),
                       QStringLiteral("A small integrated development environment for Ada, "
                                      "built around the GNAT command-line tools."),
                       kForm, false, false);
    Compiler = AddLabel(QStringLiteral("Compiler"),
                        aboutdlg::BuiltWithText(aboutdlg::CompilerText(), QStringLiteral(QT_VERSION_STR),
                                                QString::fromLatin1(qVersion())),
                        kMedium, false, true);
    EmailRequest = AddLabel(QStringLiteral("EmailRequest"), QStringLiteral("Please send comments and bug reports"),
                            kMedium, false, false);
    EmailAddress = AddLabel(QStringLiteral("EmailAddress"), QStringLiteral("to the project's issue tracker."),
                            kMedium, true, false);
    Arrange();
}

QLabel* TAbout::AddLabel(const QString& name, const QString& text, double sizeFactor, bool bold, bool italic)
{
    auto* label = new QLabel(text, this);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignCenter);
    QFont font = ScaledFont(this->font(), sizeFactor);
    font.setBold(bold);
    font.setItalic(italic);
    label->setFont(font);
    return label;
}

// Lays the labels out from top to bottom, centred, with the icon at the
// top left. The column on the right mirrors the icon's, so that the title
// and version are centred on the box. Widths come from the font, so the
// box looks the same with any font and any DPI; the box takes the size
// its contents need and cannot be resized.
void TAbout::Arrange()
{
    const QFontMetrics metrics = fontMetrics();
    const int iconSide = qRound(metrics.height() * 2.5);
    AppIcon->setPixmap(
        QPixmap(QStringLiteral(":/kestrix.png")).scaled(iconSide, iconSide, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    AppIcon->setFixedSize(iconSide, iconSide);
    WrapAt(Address, metrics.averageCharWidth() * 52);
    WrapAt(Compiler, metrics.averageCharWidth() * 28);

    auto* grid = new QGridLayout(this);
    grid->setSizeConstraint(QLayout::SetFixedSize);
    grid->setContentsMargins(metrics.height(), metrics.height() / 2, metrics.height(), metrics.height());
    grid->setColumnMinimumWidth(2, iconSide);
    grid->setColumnStretch(1, 1);
    grid->addWidget(AppIcon, 0, 0, 2, 1, Qt::AlignLeft | Qt::AlignTop);
    grid->addWidget(Title, 0, 1);
    grid->addWidget(Version, 1, 1);
    int row = 2;
    for (QLabel* label : {ByLabel, Author, Address, Compiler})
        grid->addWidget(label, row++, 0, 1, 3, Qt::AlignHCenter);
    grid->setRowMinimumHeight(row++, metrics.height());
    for (QLabel* label : {EmailRequest, EmailAddress})
        grid->addWidget(label, row++, 0, 1, 3, Qt::AlignHCenter);
    grid->setVerticalSpacing(metrics.height() / 4);
}

void TAbout::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    const QScreen* where = screen();
    if (!where)
        return;
    QRect frame = frameGeometry();
    frame.moveCenter(where->availableGeometry().center());
    move(frame.topLeft());
}

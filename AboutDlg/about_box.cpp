#include "AboutDlg/about_box.h"

#include <QGridLayout>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QtGlobal>

#include "AboutDlg/about_texts.h"

namespace {

using aboutdlg::LabelFont;

// The fonts of the box are sized relative to the desktop's own UI font,
// in the proportions of a design whose form font is 13 pixels high and
// whose larger labels are 15 and 18 pixels high.
constexpr double kMedium = 15.0 / 13.0;
constexpr double kLarge = 18.0 / 13.0;

constexpr LabelFont kFormFont{1.0, false, false};
constexpr LabelFont kMediumFont{kMedium, false, false};
constexpr LabelFont kMediumBoldFont{kMedium, true, false};
constexpr LabelFont kMediumItalicFont{kMedium, false, true};
constexpr LabelFont kLargeBoldFont{kLarge, true, false};

QFont ScaledFont(QFont font, const LabelFont& style)
{
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * style.sizeFactor);
    else
        font.setPixelSize(qRound(font.pixelSize() * style.sizeFactor));
    font.setBold(style.bold);
    font.setItalic(style.italic);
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
    AppIcon = AddLabel(QStringLiteral("AppIcon"), QString(), kFormFont);
    Title = AddLabel(QStringLiteral("Title"), QStringLiteral("Kestrix"), kLargeBoldFont);
    Version = AddLabel(QStringLiteral("Version"), aboutdlg::VersionText(QStringLiteral(KESTRIX_VERSION)), kFormFont);
    ByLabel = AddLabel(QStringLiteral("ByLabel"), QStringLiteral("by"), kMediumFont);
    Author = AddLabel(QStringLiteral("Author"), QStringLiteral("the Kestrix developers"), kLargeBoldFont);
    Address = AddLabel(QStringLiteral("Address"),
                       QStringLiteral("A small integrated development environment for Ada, "
                                      "built around the GNAT command-line tools."),
                       kFormFont);
    Compiler = AddLabel(QStringLiteral("Compiler"),
                        aboutdlg::BuiltWithText(aboutdlg::CompilerText(), QStringLiteral(QT_VERSION_STR),
                                                QString::fromLatin1(qVersion())),
                        kMediumItalicFont);
    CommentsRequest =
        AddLabel(QStringLiteral("CommentsRequest"), QStringLiteral("Please send comments and bug reports"), kMediumFont);
    IssueTracker =
        AddLabel(QStringLiteral("IssueTracker"), QStringLiteral("to the project's issue tracker."), kMediumBoldFont);
    Arrange();
}

QLabel* TAbout::AddLabel(const QString& name, const QString& text, const LabelFont& style)
{
    auto* label = new QLabel(text, this);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignCenter);
    label->setFont(ScaledFont(font(), style));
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
    const QPixmap icon(QStringLiteral(":/kestrix.png"));
    AppIcon->setPixmap(icon.scaled(iconSide, iconSide, Qt::KeepAspectRatio, Qt::SmoothTransformation));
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
    for (QLabel* label : {CommentsRequest, IssueTracker})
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

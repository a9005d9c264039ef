#include "tool_bar.h"

#include <QIcon>
#include <QToolButton>

#include "disabled_icon.h"
#include "toolbar_geometry.h"

namespace idemain {

// The first button's left edge and every button's top, inside the bevels.
constexpr int kFirstLeft = 4;
constexpr int kButtonTop = 2;

TToolBar::TToolBar(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("ToolBar"));
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    NewButton = AddButton("NewButton", QStringLiteral("New"), "document-new", "new");
    OpenButton = AddButton("OpenButton", QStringLiteral("Open"), "document-open", "open");
    SaveButton = AddButton("SaveButton", QStringLiteral("Save"), "document-save", "save");
    PrintButton = AddButton("PrintButton", QStringLiteral("Print"), "document-print", "print");
    CutButton = AddButton("CutButton", QStringLiteral("Cut"), "edit-cut", "cut");
    CopyButton = AddButton("CopyButton", QStringLiteral("Copy"), "edit-copy", "copy");
    PasteButton = AddButton("PasteButton", QStringLiteral("Paste"), "edit-paste", "paste");
    FindButton = AddButton("FindButton", QStringLiteral("Find"), "edit-find", "find");
    ReplaceButton = AddButton("ReplaceButton", QStringLiteral("Replace"), "edit-find-replace", "replace");
    RunButton = AddButton("RunButton", QStringLiteral("Run"), "system-run", "run");
    BuildButton = AddButton("BuildButton", QStringLiteral("Build"), "run-build", "build");
    CompileButton = AddButton("CompileButton", QStringLiteral("Compile"), "run-build-file", "compile");
    HaltButton = AddButton("HaltButton", QStringLiteral("Halt Program"), "process-stop", "halt");
    HelpButton = AddButton("HelpButton", QStringLiteral("Help"), "help-contents", "help");
    for (QToolButton* button : {SaveButton, PrintButton, CutButton, CopyButton, PasteButton, FindButton,
                                ReplaceButton, RunButton, BuildButton, CompileButton, HaltButton})
        button->setEnabled(false);
}

QToolButton* TToolBar::AddButton(const char* name, const QString& hint, const char* themeIcon, const char* fallback)
{
    auto* button = new QToolButton(this);
    button->setObjectName(QLatin1String(name));
    button->setToolTip(hint);
    button->setAccessibleName(hint);
    button->setAutoRaise(true);
    const QIcon own(QStringLiteral(":/toolbar/%1.png").arg(QLatin1String(fallback)));
    button->setIcon(WithDisabledLook(QIcon::fromTheme(QLatin1String(themeIcon), own)));
    return button;
}

void TToolBar::SizeForScreen(int dpi)
{
    const ToolBarGeometry geometry = ComputeToolBarGeometry(dpi, kFirstLeft);
    setFixedHeight(geometry.barHeight);
    const QList<QToolButton*> buttons = {NewButton, OpenButton, SaveButton, PrintButton, CutButton,
                                         CopyButton, PasteButton, FindButton, ReplaceButton, RunButton,
                                         BuildButton, CompileButton, HaltButton, HelpButton};
    // The pictures were drawn 20 pixels square for 26-pixel buttons.
    const int iconSide = geometry.unit * 20 / 26;
    for (int i = 0; i < kToolButtonCount; ++i) {
        buttons[i]->setGeometry(geometry.lefts[i], kButtonTop, geometry.unit, geometry.unit);
        buttons[i]->setIconSize(QSize(iconSide, iconSide));
    }
    setMinimumWidth(geometry.lefts.back() + geometry.unit + kFirstLeft);
}

}  // namespace idemain

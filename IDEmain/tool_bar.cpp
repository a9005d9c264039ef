/*
 * Builds the tool bar in two steps. The constructor makes the bar's own commands first, then one
 * button for each of them and for five menu items of the frame; SizeForScreen gives the buttons
 * their places and sizes. The buttons stand in no layout, so SizeForScreen has to run before the
 * bar is of use, and again to follow a new DPI. Its button list must keep the order in which
 * ComputeToolBarGeometry counts the left edges, since the two are matched by index alone.
 */
#include "IDEmain/tool_bar.h"

#include <QAction>
#include <QIcon>
#include <QToolButton>

#include "IDEmain/disabled_icon.h"
#include "IDEmain/frame_menus.h"
#include "IDEmain/toolbar_geometry.h"

namespace idemain {

// The first button's left edge and every button's top, inside the bevels.
constexpr int kFirstLeft = 4;
// The bar is 4 pixels higher than a button, so a top of 2 leaves 2 pixels below it as well.
constexpr int kButtonTop = 2;

TToolBar::TToolBar(const FrameMenus& frame, QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("ToolBar"));
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    // The commands come before the buttons because AddButton uses the command it is given at once.
    NewCommand = AddCommand("NewCommand");
    OpenCommand = AddCommand("OpenCommand");
    SaveCommand = AddCommand("SaveCommand");
    PrintCommand = AddCommand("PrintCommand");
    CutCommand = AddCommand("CutCommand");
    CopyCommand = AddCommand("CopyCommand");
    PasteCommand = AddCommand("PasteCommand");
    FindCommand = AddCommand("FindCommand");
    ReplaceCommand = AddCommand("ReplaceCommand");
    NewButton = AddButton("NewButton", NewCommand, QStringLiteral("New"), "document-new", "new");
    OpenButton = AddButton("OpenButton", OpenCommand, QStringLiteral("Open"), "document-open", "open");
    SaveButton = AddButton("SaveButton", SaveCommand, QStringLiteral("Save"), "document-save", "save");
    PrintButton = AddButton("PrintButton", PrintCommand, QStringLiteral("Print"), "document-print", "print");
    CutButton = AddButton("CutButton", CutCommand, QStringLiteral("Cut"), "edit-cut", "cut");
    CopyButton = AddButton("CopyButton", CopyCommand, QStringLiteral("Copy"), "edit-copy", "copy");
    PasteButton = AddButton("PasteButton", PasteCommand, QStringLiteral("Paste"), "edit-paste", "paste");
    FindButton = AddButton("FindButton", FindCommand, QStringLiteral("Find"), "edit-find", "find");
    ReplaceButton =
        AddButton("ReplaceButton", ReplaceCommand, QStringLiteral("Replace"), "edit-find-replace", "replace");
    // From here on AddButton sets the picture and tooltip of the frame's own menu items, so these
    // must exist before the bar is built.
    RunButton = AddButton("RunButton", frame.RunProgramMenu, QStringLiteral("Run"), "system-run", "run");
    BuildButton = AddButton("BuildButton", frame.BuildProgramMenu, QStringLiteral("Build"), "run-build", "build");
    CompileButton =
        AddButton("CompileButton", frame.CompileFileMenu, QStringLiteral("Compile"), "run-build-file", "compile");
    HaltButton =
        AddButton("HaltButton", frame.HaltProgramMenu, QStringLiteral("Halt Program"), "process-stop", "halt");
    HelpButton = AddButton("HelpButton", frame.HelpIndexMenu, QStringLiteral("Help"), "help-contents", "help");
}

QAction* TToolBar::AddCommand(const char* name)
{
    auto* command = new QAction(this);
    command->setObjectName(QLatin1String(name));
    return command;
}

// Note: the button takes its picture and tooltip from its command, so they
// are set there; the picture is not shown in the menus.
QToolButton* TToolBar::AddButton(const char* name, QAction* command, const QString& hint, const char* themeIcon,
                                 const char* fallback)
{
    const QIcon own(QStringLiteral(":/toolbar/%1.png").arg(QLatin1String(fallback)));
    // The program's own picture is used only when the icon theme has none of that name.
    command->setIcon(WithDisabledLook(QIcon::fromTheme(QLatin1String(themeIcon), own)));
    command->setIconVisibleInMenu(false);
    command->setToolTip(hint);
    auto* button = new QToolButton(this);
    button->setObjectName(QLatin1String(name));
    // The button shows a picture and no text, so the hint also serves as its name for screen
    // readers.
    button->setAccessibleName(hint);
    button->setAutoRaise(true);
    button->setDefaultAction(command);
    return button;
}

void TToolBar::SizeForScreen(int dpi)
{
    // At 96 dpi the unit is 96 * 20 / 72 = 26, the bar is 30 high, the first three left edges are
    // 4, 32 and 75, and the icons come out at 20 pixels.
    const ToolBarGeometry geometry = ComputeToolBarGeometry(dpi, kFirstLeft);
    setFixedHeight(geometry.barHeight);
    const QList<QToolButton*> buttons = {NewButton, OpenButton, SaveButton, PrintButton, CutButton,
                                         CopyButton, PasteButton, FindButton, ReplaceButton, RunButton,
                                         BuildButton, CompileButton, HaltButton, HelpButton};
    // The pictures were drawn 20 pixels square for 26-pixel buttons.
    const int iconSide = geometry.unit * 20 / 26;
    for (std::size_t i = 0; i < geometry.lefts.size(); ++i) {
        QToolButton* button = buttons[static_cast<qsizetype>(i)];
        button->setGeometry(geometry.lefts[i], kButtonTop, geometry.unit, geometry.unit);
        button->setIconSize(QSize(iconSide, iconSide));
    }
    // Leaves the same margin after the last button as before the first: at 96 dpi 443 + 26 + 4 =
    // 473.
    setMinimumWidth(geometry.lefts.back() + geometry.unit + kFirstLeft);
}

}  // namespace idemain

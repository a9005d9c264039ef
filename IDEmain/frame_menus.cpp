/*
 * Builds four menus through two helpers, one for a menu and one for an item, which also set the
 * object names and the first enabled states. Nothing is connected here, so an item does nothing
 * until other code handles its signal. The fields are plain pointers into Qt's parent tree: owner
 * holds the menus and each menu its items, so they are valid only while owner lives.
 */
#include "IDEmain/frame_menus.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>

namespace idemain {
namespace {

// The parent only settles who deletes the menu; showing it in a menu bar is left to the caller.
QMenu* AddMenu(QWidget* owner, const char* name, const QString& caption)
{
    auto* menu = new QMenu(caption, owner);
    menu->setObjectName(QLatin1String(name));
    return menu;
}

QAction* AddItem(QMenu* menu, const char* name, const QString& caption, bool enabled,
                 const QKeySequence& shortcut = {})
{
    QAction* action = menu->addAction(caption);
    action->setObjectName(QLatin1String(name));
    // An empty sequence means no shortcut. Two enabled items in one window must not share a
    // sequence, since Qt then treats the key as ambiguous and triggers neither.
    action->setShortcut(shortcut);
    action->setEnabled(enabled);
    return action;
}

}  // namespace

FrameMenus::FrameMenus(QWidget* owner)
{
    // The run, build, compile, rebuild and halt items start disabled, which is what
    // CommandsEnabled gives for a default WindowState; keep the two in step.
    RunMenu = AddMenu(owner, "RunMenu", QStringLiteral("&Run"));
    RunProgramMenu = AddItem(RunMenu, "RunProgramMenu", QStringLiteral("&Run Program"), false,
                             QKeySequence(Qt::CTRL | Qt::Key_F9));
    BuildProgramMenu = AddItem(RunMenu, "BuildProgramMenu", QStringLiteral("&Build Program"), false,
                               QKeySequence(Qt::Key_F9));
    CompileFileMenu = AddItem(RunMenu, "CompileFileMenu", QStringLiteral("&Compile File"), false,
                              QKeySequence(Qt::SHIFT | Qt::Key_F9));
    FullRebuildMenu = AddItem(RunMenu, "FullRebuildMenu", QStringLiteral("&Full Rebuild"), false);
    RunMenu->addSeparator()->setObjectName(QStringLiteral("Separator6"));
    HaltProgramMenu = AddItem(RunMenu, "HaltProgramMenu", QStringLiteral("&Halt program"), false,
                              QKeySequence(Qt::CTRL | Qt::Key_F2));
    // EnabledCommands has no field for the two message items, so they start enabled.
    NextMessageMenu = AddItem(RunMenu, "NextMessageMenu", QStringLiteral("&Next message"), true,
                              QKeySequence(Qt::Key_F8));
    PreviousMessageMenu = AddItem(RunMenu, "PreviousMessageMenu", QStringLiteral("&Previous message"), true,
                                  QKeySequence(Qt::SHIFT | Qt::Key_F8));

    ToolsMenu = AddMenu(owner, "ToolsMenu", QStringLiteral("&Tools"));
    ReformatMenu = AddItem(ToolsMenu, "ReformatMenu", QStringLiteral("&Reformat"), false);
    GenerateBodyMenu = AddItem(ToolsMenu, "GenerateBodyMenu", QStringLiteral("&Generate body"), false);
    ToolsMenu->addSeparator()->setObjectName(QStringLiteral("Separator7"));
    OptionsMenu = AddItem(ToolsMenu, "OptionsMenu", QStringLiteral("&Options..."), true);

    WindowMenu = AddMenu(owner, "WindowMenu", QStringLiteral("&Window"));
    TileMenu = AddItem(WindowMenu, "TileMenu", QStringLiteral("&Tile"), false);
    CascadeMenu = AddItem(WindowMenu, "CascadeMenu", QStringLiteral("&Cascade"), false);
    ArrangeAllMenu = AddItem(WindowMenu, "ArrangeAllMenu", QStringLiteral("&Arrange All"), false);
    WindowMenu->addSeparator()->setObjectName(QStringLiteral("Separator8"));
    // TChildWindows appends its editor entries to the end of the menu it is given, so with this
    // menu a fixed item has to be added here to stay above them.
    ErrorsMenu = AddItem(WindowMenu, "ErrorsMenu", QStringLiteral("&Error Messages"), true);

    HelpMenu = AddMenu(owner, "HelpMenu", QStringLiteral("&Help"));
    HelpIndexMenu = AddItem(HelpMenu, "HelpIndexMenu", QStringLiteral("&Contents"), true, QKeySequence(Qt::Key_F1));
    HelpMenu->addSeparator()->setObjectName(QStringLiteral("Separator9"));
    HelpAboutMenu = AddItem(HelpMenu, "HelpAboutMenu", QStringLiteral("&About..."), true);
}

}  // namespace idemain

// The main window's own menus after File and Edit: Run, Tools, Window and
// Help, with their captions, shortcuts and enabled states at start.
#pragma once

class QAction;
class QMenu;
class QWidget;

namespace idemain {

struct FrameMenus {
    // Builds the four menus as children of owner.
    explicit FrameMenus(QWidget* owner);

    QMenu* RunMenu;
    QAction* RunProgramMenu;
    QAction* BuildProgramMenu;
    QAction* CompileFileMenu;
    QAction* FullRebuildMenu;
    QAction* HaltProgramMenu;
    QAction* NextMessageMenu;      // F8
    QAction* PreviousMessageMenu;  // Shift+F8

    QMenu* ToolsMenu;
    QAction* ReformatMenu;
    QAction* GenerateBodyMenu;
    QAction* OptionsMenu;

    QMenu* WindowMenu;
    QAction* TileMenu;
    QAction* CascadeMenu;
    QAction* ArrangeAllMenu;
    QAction* ErrorsMenu;

    QMenu* HelpMenu;
    QAction* HelpIndexMenu;
    QAction* HelpAboutMenu;
};

}  // namespace idemain

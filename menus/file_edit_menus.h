// The File and Edit menus that the main window, every editor and the Error
// messages window each have: the same items, captions and shortcuts. Their
// owner decides which items are enabled and what they do. While a child is
// active its pair stands in the menu bar in place of the main window's.
#pragma once

#include <array>

#include <QList>

class QAction;
class QMdiSubWindow;
class QMenu;
class QWidget;

namespace platform {

struct FileEditMenus {
    // Builds both menus as children of owner: everything enabled but Close
    // Project, the separators above the recent files and projects, MRU1 ...
    // MRU4 and the recent projects hidden.
    explicit FileEditMenus(QWidget* owner);

    QMenu* FileMenu;
    QAction* NewMenu;
    QAction* OpenMenu;
    QAction* SaveMenu;
    QAction* SaveAsMenu;
    QAction* SaveAllMenu;
    QAction* CloseMenu;  // Ctrl+W, and Ctrl+F4 as in other MDI programs
    QAction* OpenProjectMenu;
    QAction* CloseProjectMenu;  // enabled while a project is open
    QAction* PrintMenu;
    QAction* PrintSetupMenu;
    QAction* ExitMenu;
    QAction* Separator3;
    std::array<QAction*, 4> MRU;  // MRU1 ... MRU4; each one's data is the file's stored path
    QAction* RecentProjectsSeparator;
    std::array<QAction*, 4> RecentProjects;  // the most recent first

    QMenu* EditMenu;
    QAction* UndoMenu;
    QAction* RedoMenu;  // Ctrl+Shift+Z: Ctrl+Y deletes a line in the editor
    QAction* CutMenu;
    QAction* CopyMenu;
    QAction* PasteMenu;
    QAction* FindMenu;
    QAction* FindAgainMenu;
    QAction* ReplaceMenu;
    QAction* GoToLineMenu;
    QAction* GoToDeclarationMenu;  // F12, and Ctrl+click in an editor
    QAction* GoToBodyMenu;         // Ctrl+F12
    QAction* FindReferencesMenu;   // Shift+F12

    // The items that only an editor's text gives a meaning to; a window
    // without one disables them.
    QList<QAction*> TextItems() const;
    // The items among them that change the text: a read-only editor
    // disables them.
    std::array<QAction*, 5> TextChangingItems() const;

    // Makes the recent files and projects, their separators and Close
    // Project show what source's show: the same visibility, captions, stored
    // paths and enabled state.
    void CopyRecentItems(const FileEditMenus& source);
    // Takes the keys of CloseMenu away from the Close item of window's own
    // system menu, so that they are not ambiguous and run CloseMenu, the
    // item the File menu shows.
    void TakeCloseKeysFrom(QMdiSubWindow& window) const;
};

}  // namespace platform

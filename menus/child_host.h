// What the main window offers its child windows: the file commands their own
// File menus forward, and the recent-files items they copy.
#pragma once

class QAction;

namespace platform {

struct FileEditMenus;

class ChildHost {
public:
    virtual void NewMenuClick() = 0;
    virtual void OpenMenuClick() = 0;
    virtual void SaveAllMenuClick() = 0;
    virtual void PrintSetupMenuClick() = 0;
    virtual void ExitMenuClick() = 0;
    // Opens the recent file whose item caption equals the caption of sender.
    virtual void MRUClick(const QAction* sender) = 0;
    virtual void OpenProjectMenuClick() = 0;
    virtual void CloseProjectMenuClick() = 0;
    // Opens the recent project at position (0 the most recent).
    virtual void RecentProjectClick(int position) = 0;
    // The main window's own File and Edit menus, whose recent items a child copies.
    virtual const FileEditMenus& MainFileEditMenus() const = 0;

protected:
    ~ChildHost() = default;
};

// Connects the forwarded File commands and the recent-file items of menus to
// host. Save, Save As, Print and the Edit items are left to the caller.
void ForwardFileCommands(FileEditMenus& menus, ChildHost& host);

}  // namespace platform

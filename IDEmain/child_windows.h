// The main window's child-window bookkeeping: opening editors and giving
// each its caption, file, number and Window entry; the Window list; the
// recent-files list and its menu items; arranging the windows in the area.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include <QList>
#include <QMdiArea>
#include <QString>

#include "IDEmain/recent_files.h"
#include "IDEmain/window_arrangement.h"

class QAction;
class QMdiSubWindow;
class QMenu;
class QObject;

namespace editor {
class EditorHost;
class TEditChild;
}  // namespace editor
namespace platform {
struct FileEditMenus;
}

namespace idemain {

class TChildWindows {
public:
    // Editors are made in area with host; their Window entries go to the end
    // of windowMenu and the recent files show in the items MRU1 ... MRU4 of
    // recentMenus. Every editor made is given to activationWatcher as an
    // event filter. countChanged runs whenever the number of editors changes.
    TChildWindows(QMdiArea& area, QMenu& windowMenu, platform::FileEditMenus& recentMenus, editor::EditorHost& host,
                  QObject& activationWatcher, std::function<void()> countChanged);

    // Opens name (a full file name) in a new editor, which becomes the
    // active child and the head of the recent files. Returns nothing, after
    // an error box, when the file cannot be opened or read.
    editor::TEditChild* OpenChild(const QString& name);
    // Opens a new untitled editor, "New Ada Unit" and the next number.
    editor::TEditChild* OpenUntitled();
    // Every editor, the most recently active first.
    QList<editor::TEditChild*> Editors() const;

    // An editor has closed and left the Window menu: the entries are
    // renumbered 1, 2, 3 ... from the top.
    void CloseChild();
    // Takes item out of the Window menu; the item is kept.
    void RemoveFromWindowMenu(QAction* item);
    // Makes the Window entry item show caption, keeping its number.
    void RetitleWindowItem(QAction* item, const QString& caption);
    // Activates the editor whose Window entry is sender.
    void WindowClick(const QAction* sender);
    int WindowCount() const { return windowCount_; }
    int LastChildId() const { return lastChildId_; }

    // The recent files: loaded from the stored values, written back by
    // position; name becomes the head; sender is a recent item whose file
    // is opened.
    void LoadRecentFiles(const std::vector<std::string>& stored);
    const RecentFiles& Recent() const { return recentFiles_; }
    void AddToMRU(const QString& name);
    void MRUClick(const QAction* sender);
    const std::array<QAction*, 4>& RecentItems() const { return recentItems_; }

    // Tile puts the visible windows one above another, above the minimized
    // ones, which it lines up along the bottom as Arrange All does; Cascade
    // cascades them there, none smaller than a new editor (within the area).
    // Both leave keepOut (when showing) out and in its own place.
    void Tile(QMdiSubWindow* keepOut);
    void Cascade(QMdiSubWindow* keepOut);
    void ArrangeAll();

private:
    void ShowRecentFiles();
    // The visible windows that are not minimized, in order.
    QList<QMdiSubWindow*> OpenWindows(QMdiArea::WindowOrder order) const;
    QList<QMdiSubWindow*> MinimizedWindows() const;
    // Gives each of windows its box, the first box to the first window.
    static void Place(const QList<QMdiSubWindow*>& windows, const std::vector<Box>& boxes);
    // Lines icons up along the bottom of the area; returns the part of the
    // area above them.
    Box PlaceIcons(const QList<QMdiSubWindow*>& icons);
    QAction* AddWindowEntry(const QString& caption);

    QMdiArea& area_;
    QMenu& windowMenu_;
    platform::FileEditMenus& recentMenus_;
    editor::EditorHost& host_;
    QObject& activationWatcher_;
    std::function<void()> countChanged_;

    std::array<QAction*, 4> recentItems_;
    RecentFiles recentFiles_;
    int untitledCount_ = 0;
    int windowCount_ = 0;
    int lastChildId_ = 0;
};

}  // namespace idemain

/*
 * Opens the editor windows and keeps the Window menu, the recent-files items and the layout of the
 * area in step with them. OpenChild is the common way in: OpenUntitled gives it an empty name,
 * MRUClick the path stored in the clicked item. Each new editor gets an id and a Window entry, by
 * which WindowClick finds it again. windowCount_ numbers the entries; it rises in OpenChild and
 * falls in CloseChild, which renumbers the menu. Tile and Cascade place the minimized windows
 * first and share out the area left.
 */
#include "IDEmain/child_windows.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QStyle>

#include "Editor/edit_child.h"
#include "Editor/source_file_read.h"
#include "IDEmain/interrupted_save.h"
#include "IDEmain/window_arrangement.h"
#include "IDEmain/window_list.h"
#include "menus/file_edit_menus.h"
#include "textfile/text_file.h"

namespace idemain {
namespace {

Box BoxOf(const QRect& rect) { return {rect.left(), rect.top(), rect.width(), rect.height()}; }
QRect RectOf(const Box& box) { return {box.left, box.top, box.width, box.height}; }

// Runs arrange with keepOut hidden while it is showing, then shows it again
// in its own place. Note: the area activates a window that shows, so the
// one active before is made active again.
template <typename Arrange>
void WithoutWindow(QMdiArea& area, QMdiSubWindow* keepOut, Arrange arrange)
{
    const bool showing = keepOut && keepOut->isVisible();
    // Read before keepOut is hidden, since hiding it can move the activation.
    QMdiSubWindow* active = area.activeSubWindow();
    if (showing)
        keepOut->hide();
    arrange();
    if (showing) {
        keepOut->show();
        area.setActiveSubWindow(active);
    }
}

}  // namespace

TChildWindows::TChildWindows(QMdiArea& area, QMenu& windowMenu, platform::FileEditMenus& recentMenus,
                             editor::EditorHost& host, QObject& activationWatcher, std::function<void()> countChanged)
    : area_(area), windowMenu_(windowMenu), recentMenus_(recentMenus), host_(host),
      activationWatcher_(activationWatcher), countChanged_(std::move(countChanged)), recentItems_(recentMenus.MRU)
{
}

editor::TEditChild* TChildWindows::OpenChild(const QString& name)
{
    std::optional<platform::TextFileContents> contents;
    if (!name.isEmpty()) {
        OfferInterruptedSave(name);
        // Note: the file is read before the editor is made, so that a file
        // that cannot be read or held in memory leaves no editor, Window entry
        // or recent entry.
        contents = editor::ReadSourceFile(name, QStringLiteral("open"));
        if (!contents)
            return nullptr;
        AddToMRU(name);
    }
    auto* child = new editor::TEditChild(host_);
    area_.addSubWindow(child);
    // The filter goes in before show, so that activationWatcher_ also sees the events of the first
    // activation.
    child->installEventFilter(&activationWatcher_);
    const QString caption = name.isEmpty() ? QStringLiteral("New Ada Unit %1").arg(untitledCount_) : name;
    child->setWindowTitle(caption);
    child->show();
    area_.setActiveSubWindow(child);
    child->setFocus();
    ++lastChildId_;
    // Raised before AddWindowEntry reads it: with two windows open it becomes 3, and the new entry
    // is made with 3. Unlike lastChildId_, which CloseChild leaves alone, it goes down again after
    // a close.
    windowCount_ = windowCount_ < 1 ? 1 : windowCount_ + 1;
    child->SetIdentity(name, lastChildId_, AddWindowEntry(caption));
    // Loaded once named, so that a message about the file can name it.
    if (contents)
        child->LoadContents(*contents);
    countChanged_();
    return child;
}

editor::TEditChild* TChildWindows::OpenUntitled()
{
    // Raised first because OpenChild reads it for the caption. Closing does not lower it: after
    // units 1 and 2 the next is 3, even with 1 closed.
    untitledCount_ = untitledCount_ < 1 ? 1 : untitledCount_ + 1;
    return OpenChild(QString());
}

QAction* TChildWindows::AddWindowEntry(const QString& caption)
{
    auto* entry = new QAction(QString::fromStdString(WindowEntryCaption(windowCount_, caption.toStdString())),
                              &windowMenu_);
    QObject::connect(entry, &QAction::triggered, [this, entry] { WindowClick(entry); });
    windowMenu_.addAction(entry);
    return entry;
}

// Most recently active first: the area lists the latest activation last, so its list is read
// backwards. The cast leaves out windows of other types.
QList<editor::TEditChild*> TChildWindows::Editors() const
{
    QList<editor::TEditChild*> editors;
    const QList<QMdiSubWindow*> windows = area_.subWindowList(QMdiArea::ActivationHistoryOrder);
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
        if (auto* child = qobject_cast<editor::TEditChild*>(*it))
            editors.append(child);
    }
    return editors;
}

// Renumbers the actions the menu holds at the call, so the closed editor's entry is to be out of
// it by then. The loop needs one text back for each action, in the same order.
void TChildWindows::CloseChild()
{
    --windowCount_;
    const QList<QAction*> items = windowMenu_.actions();
    std::vector<std::string> captions;
    for (const QAction* item : items)
        captions.push_back(item->text().toStdString());
    const std::vector<std::string> renumbered = RenumberWindowList(captions);
    for (int i = 0; i < items.size(); ++i)
        items[i]->setText(QString::fromStdString(renumbered[static_cast<std::size_t>(i)]));
    countChanged_();
}

void TChildWindows::RemoveFromWindowMenu(QAction* item)
{
    // removeAction does not delete the action, which stays a child of windowMenu_.
    if (item)
        windowMenu_.removeAction(item);
}

void TChildWindows::RetitleWindowItem(QAction* item, const QString& caption)
{
    if (!item)
        return;
    // The entry keeps its number: "&3 a.adb" retitled to b.adb becomes "&3 b.adb". The name is
    // escaped because a bare & in an action's text marks its access key.
    const std::string number = EntryNumber(item->text().toStdString());
    item->setText(QString::fromStdString("&" + number + " " + EscapeAccessKeys(caption.toStdString())));
}

void TChildWindows::WindowClick(const QAction* sender)
{
    for (editor::TEditChild* child : Editors()) {
        if (child->WindowItem() == sender)
            area_.setActiveSubWindow(child);
    }
}

void TChildWindows::LoadRecentFiles(const std::vector<std::string>& stored)
{
    recentFiles_.Load(stored);
    ShowRecentFiles();
}

void TChildWindows::AddToMRU(const QString& name)
{
    recentFiles_.Add(name.toStdString());
    ShowRecentFiles();
}

// The item carries the path it stands for, whichever menu's copy it is;
// its caption is only what the user reads.
void TChildWindows::MRUClick(const QAction* sender)
{
    // The path is copied first because OpenChild rewrites the recent items, perhaps this one too.
    // An empty path has to stop here: OpenChild would take it as a request for an untitled editor.
    const QString path = sender->data().toString();
    if (!path.isEmpty())
        OpenChild(path);
}

void TChildWindows::ShowRecentFiles()
{
    for (int k = 0; k < RecentFiles::kSize; ++k) {
        if (recentFiles_.At(k).empty())
            continue;
        QAction* item = recentItems_[static_cast<std::size_t>(k)];
        item->setText(QString::fromStdString(recentFiles_.Caption(k)));
        item->setData(QString::fromStdString(recentFiles_.At(k)));
        item->setVisible(true);
        recentMenus_.Separator3->setVisible(true);
    }
}

void TChildWindows::Tile(QMdiSubWindow* keepOut)
{
    WithoutWindow(area_, keepOut, [this] {
        const QList<QMdiSubWindow*> windows = OpenWindows(QMdiArea::CreationOrder);
        // PlaceIcons moves the minimized windows and returns the area left for the tiles.
        Place(windows, TileOneAboveAnother(PlaceIcons(MinimizedWindows()), int(windows.size())));
    });
}

// Note: the windows go in the order they were last active, each raised over
// the one before, so that the active one ends in front, where it was.
void TChildWindows::Cascade(QMdiSubWindow* keepOut)
{
    WithoutWindow(area_, keepOut, [this] {
        const QList<QMdiSubWindow*> windows = OpenWindows(QMdiArea::ActivationHistoryOrder);
        if (windows.isEmpty())
            return;
        const int step = windows.front()->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, windows.front());
        const QSize least = editor::TEditChild::kNewSize;
        Place(windows,
              CascadeWindows(PlaceIcons(MinimizedWindows()), int(windows.size()), step, least.width(), least.height()));
        for (QMdiSubWindow* window : windows)
            window->raise();
    });
}

QList<QMdiSubWindow*> TChildWindows::OpenWindows(QMdiArea::WindowOrder order) const
{
    QList<QMdiSubWindow*> windows;
    for (QMdiSubWindow* window : area_.subWindowList(order)) {
        // The visibility test is what leaves out the window that WithoutWindow has hidden.
        if (window->isVisible() && !window->isMinimized())
            windows.append(window);
    }
    return windows;
}

// boxes must hold at least one box per window, in the same order. A maximized window is restored
// first, so that it does not stay marked as maximized at its new size.
void TChildWindows::Place(const QList<QMdiSubWindow*>& windows, const std::vector<Box>& boxes)
{
    for (int i = 0; i < windows.size(); ++i) {
        if (windows[i]->isMaximized())
            windows[i]->showNormal();
        windows[i]->setGeometry(RectOf(boxes[static_cast<std::size_t>(i)]));
    }
}

void TChildWindows::ArrangeAll() { PlaceIcons(MinimizedWindows()); }

QList<QMdiSubWindow*> TChildWindows::MinimizedWindows() const
{
    QList<QMdiSubWindow*> icons;
    for (QMdiSubWindow* window : area_.subWindowList(QMdiArea::CreationOrder)) {
        if (window->isVisible() && window->isMinimized())
            icons.append(window);
    }
    return icons;
}

// Moves the icons and returns the room left above them, or the whole viewport when there are none.
// The first icon's size stands for all. ArrangeAll wants the moves alone and drops the result.
Box TChildWindows::PlaceIcons(const QList<QMdiSubWindow*>& icons)
{
    const Box area = BoxOf(area_.viewport()->rect());
    if (icons.isEmpty())
        return area;
    const QSize iconSize = icons.front()->size();
    const auto boxes = ArrangeIcons(area, int(icons.size()), iconSize.width(), iconSize.height());
    for (int i = 0; i < icons.size(); ++i)
        icons[i]->move(boxes[static_cast<std::size_t>(i)].left, boxes[static_cast<std::size_t>(i)].top);
    return AreaAboveIcons(area, int(icons.size()), iconSize.width(), iconSize.height());
}

}  // namespace idemain

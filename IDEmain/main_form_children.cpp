// The main window's child windows: opening editors and their bookkeeping,
// the Window list, the recent-files list, the file commands that need no
// editor, the buttons that pass a command on, and window arrangement.
#include <QAction>
#include <QFileInfo>
#include <QMdiArea>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTextDocument>

#include "dialogs.h"
#include "edit_child.h"
#include "errors_window.h"
#include "main_form.h"
#include "message_dlg.h"
#include "text_file.h"
#include "window_arrangement.h"
#include "window_list.h"

namespace idemain {
namespace {

const QStringList kOpenFilters = {
    QStringLiteral("Ada units (*.adb *.ads *.ADB *.ADS)"),
    QStringLiteral("All files (*)"),
};

void ShowError(const QString& text) { platform::MessageDlg(text, platform::MsgKind::Error, platform::mbOK); }

// Width and height are carried, not the far edges, because QRect counts its last pixel in: 800
// wide from 0 has right() 799.
Box BoxOf(const QRect& rect) { return {rect.left(), rect.top(), rect.width(), rect.height()}; }
QRect RectOf(const Box& box) { return {box.left, box.top, box.width, box.height}; }

}  // namespace

// Returns the new editor shown, active and listed in the Window menu, or nullptr once the user has
// been told that the file cannot be read. An empty name makes an untitled editor.
editor::TEditChild* TMainForm::OpenChild(const QString& name)
{
    std::optional<platform::TextFileContents> contents;
    if (!name.isEmpty()) {
        // Note: the file is read before the editor is made, so that a file
        // that cannot be read leaves no editor, Window entry or recent entry.
        platform::ReadError error;
        contents = platform::ReadTextFile(name, &error);
        if (!contents) {
            ShowError(platform::ReadErrorMessage(name, error));
            return nullptr;
        }
        AddToMRU(name);
    }
    auto* child = new editor::TEditChild(*this);
    MdiArea->addSubWindow(child);
    child->installEventFilter(this);
    child->FileName = name;
    child->setWindowTitle(name.isEmpty() ? QStringLiteral("New Ada Unit %1").arg(UntitledCount) : name);
    child->show();
    MdiArea->setActiveSubWindow(child);
    child->Edit->setFocus();
    if (contents)
        child->LoadContents(*contents);
    // Comes after LoadContents, so that filling in the text does not leave a freshly opened editor
    // marked as changed.
    child->Edit->document()->setModified(false);
    child->ChildId = ++LastChildId;
    for (QAction* item : {Frame.TileMenu, Frame.CascadeMenu, Frame.ArrangeAllMenu})
        item->setEnabled(true);
    // With two editors open the third entry is numbered 3; a count at zero or below starts again
    // at 1.
    WindowCount = WindowCount < 1 ? 1 : WindowCount + 1;
    auto* entry = new QAction(QString::fromStdString(WindowEntryCaption(WindowCount, child->windowTitle().toStdString())), this);
    // WindowClick finds the editor by comparing this object with WindowItem, so renumbering or
    // retitling the entry does not break the link.
    connect(entry, &QAction::triggered, this, [this, entry] { WindowClick(entry); });
    Frame.WindowMenu->addAction(entry);
    child->WindowItem = entry;
    return child;
}

// Runs once for each closed editor. It renumbers what is still in the menu, so the closed editor's
// entry has to be taken out by RemoveFromWindowMenu first, or it is handed on with the rest.
void TMainForm::CloseChild()
{
    --WindowCount;
    const QList<QAction*> items = Frame.WindowMenu->actions();
    std::vector<std::string> captions;
    for (const QAction* item : items)
        captions.push_back(item->text().toStdString());
    const std::vector<std::string> renumbered = RenumberWindowList(captions);
    for (int i = 0; i < items.size(); ++i)
        items[i]->setText(QString::fromStdString(renumbered[i]));
    if (WindowCount <= 0) {
        for (QAction* item : {Frame.TileMenu, Frame.CascadeMenu, Frame.ArrangeAllMenu})
            item->setEnabled(false);
    }
}

void TMainForm::RemoveFromWindowMenu(QAction* item)
{
    if (item)
        Frame.WindowMenu->removeAction(item);
}

void TMainForm::RetitleWindowItem(QAction* item, const QString& caption)
{
    if (!item)
        return;
    // Only the title changes: entry 2 retitled new.adb reads "&2 new.adb". The ampersand makes the
    // number the access key, and escaping keeps one in a file name from doing the same.
    const std::string number = EntryNumber(item->text().toStdString());
    item->setText(QString::fromStdString("&" + number + " " + EscapeAccessKeys(caption.toStdString())));
}

void TMainForm::WindowClick(QAction* sender)
{
    for (editor::TEditChild* child : Editors()) {
        if (child->WindowItem == sender)
            MdiArea->setActiveSubWindow(child);
    }
}

void TMainForm::AddToMRU(const QString& name)
{
    RecentFiles.Add(name.toStdString());
    ShowRecentFiles();
}

void TMainForm::MRUClick(const QAction* sender)
{
    for (int k = 0; k < RecentFiles::kSize; ++k) {
        // The item's position, found by its text, is also the file's position in RecentFiles. The
        // return is needed because OpenChild adds the file to the list again and may relabel the
        // items still to be compared.
        if (sender->text() == RecentItems[k]->text()) {
            OpenChild(QString::fromStdString(RecentFiles.At(k)));
            return;
        }
    }
}

void TMainForm::NewMenuClick()
{
    // Raised before OpenChild puts it in the title: from 0, the first is New Ada Unit 1, the next
    // New Ada Unit 2. CloseChild does not lower it.
    UntitledCount = UntitledCount < 1 ? 1 : UntitledCount + 1;
    OpenChild(QString());
}

void TMainForm::OpenMenuClick()
{
    if (const auto name = platform::GetOpenFileName(this, {kOpenFilters}))
        OpenChild(QFileInfo(*name).absoluteFilePath());
}

void TMainForm::SaveAllMenuClick() { SaveAll(); }

bool TMainForm::SaveAll()
{
    for (editor::TEditChild* child : Editors()) {
        if (!child->SaveMenuClick())
            return false;
    }
    return true;
}

void TMainForm::PrintSetupMenuClick() { platform::RunPrinterSetup(this); }

void TMainForm::ExitMenuClick() { close(); }

// The result type is left open because SaveMenuClick, for one, returns a value, which is dropped
// here. With no active editor nothing happens.
template <typename Result>
void TMainForm::ForwardToActiveEditor(Result (editor::TEditChild::*command)())
{
    if (auto* child = ActiveEditor())
        (child->*command)();
}

void TMainForm::SaveButtonClick() { ForwardToActiveEditor(&editor::TEditChild::SaveMenuClick); }

void TMainForm::PrintButtonClick() { ForwardToActiveEditor(&editor::TEditChild::PrintMenuClick); }

void TMainForm::CutButtonClick() { ForwardToActiveEditor(&editor::TEditChild::CutMenuClick); }

void TMainForm::CopyButtonClick() { ForwardToActiveEditor(&editor::TEditChild::CopyMenuClick); }

void TMainForm::PasteButtonClick() { ForwardToActiveEditor(&editor::TEditChild::PasteMenuClick); }

void TMainForm::FindButtonClick() { ForwardToActiveEditor(&editor::TEditChild::FindMenuClick); }

void TMainForm::ReplaceButtonClick() { ForwardToActiveEditor(&editor::TEditChild::ReplaceMenuClick); }

// Hides the errors window while arrange runs and shows it again only if it was visible before.
// arrange must be done when it returns, since the window comes back straight after.
template <typename Arrange>
void TMainForm::WithoutErrorsWindow(Arrange arrange)
{
    const bool errorsShowing = ErrorsWindow && ErrorsWindow->isVisible();
    if (errorsShowing)
        ErrorsWindow->hide();
    arrange();
    if (errorsShowing)
        ErrorsWindow->show();
}

void TMainForm::TileMenuClick()
{
    WithoutErrorsWindow([this] {
        QList<QMdiSubWindow*> windows;
        for (QMdiSubWindow* window : MdiArea->subWindowList(QMdiArea::CreationOrder)) {
            // The hidden errors window and minimized windows get no share of the area. The boxes
            // are then matched to the remaining windows by index.
            if (window->isVisible() && !window->isMinimized())
                windows.append(window);
        }
        const auto boxes = TileOneAboveAnother(BoxOf(MdiArea->viewport()->rect()), int(windows.size()));
        for (int i = 0; i < windows.size(); ++i) {
            // A maximized window is restored first, so that the box is given to it in its normal
            // state.
            if (windows[i]->isMaximized())
                windows[i]->showNormal();
            windows[i]->setGeometry(RectOf(boxes[i]));
        }
    });
}

void TMainForm::CascadeMenuClick()
{
    WithoutErrorsWindow([this] { MdiArea->cascadeSubWindows(); });
}

void TMainForm::ArrangeAllMenuClick()
{
    QList<QMdiSubWindow*> icons;
    for (QMdiSubWindow* window : MdiArea->subWindowList(QMdiArea::CreationOrder)) {
        if (window->isVisible() && window->isMinimized())
            icons.append(window);
    }
    if (icons.isEmpty())
        return;
    // The first icon's size stands for all of them, which is why an empty list has to return
    // above. The icons are moved, not resized.
    const QSize iconSize = icons.front()->size();
    const auto boxes =
        ArrangeIcons(BoxOf(MdiArea->viewport()->rect()), int(icons.size()), iconSize.width(), iconSize.height());
    for (int i = 0; i < icons.size(); ++i)
        icons[i]->move(boxes[i].left, boxes[i].top);
}

void TMainForm::ErrorsMenuClick()
{
    if (!ErrorsWindow)
        return;
    ErrorsWindow->show();
    MdiArea->setActiveSubWindow(ErrorsWindow);
}

}  // namespace idemain

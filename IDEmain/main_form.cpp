#include "IDEmain/main_form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

#include "Editor/edit_child.h"
#include "ErrList/errors_window.h"
#include "IDEmain/child_windows.h"
#include "IDEmain/command_line.h"
#include "IDEmain/disk_watch.h"
#include "IDEmain/message_places.h"
#include "IDEmain/source_jump.h"
#include "IDEmain/tool_bar.h"
#include "IDEmain/xref_reader.h"
#include "platform/dialog_owner.h"
#include "platform/message_dlg.h"
#include "runs/temp_file.h"
#include "settings/settings_store.h"
#include "settings/settings_values.h"

namespace idemain {
namespace {

const QString kSettings = QStringLiteral("Settings");
const QString kFiles = QStringLiteral("Files");
constexpr int kStatusMessageTime = 5000;  // milliseconds

QString MruName(int position) { return QStringLiteral("MRU%1").arg(position + 1); }

}  // namespace

TMainForm::TMainForm(QStringList commandLineFiles, QWidget* parent)
    : QMainWindow(parent), mainMenu_(this), frame_(this), commandLineFiles_(std::move(commandLineFiles))
{
    setObjectName(QStringLiteral("MainForm"));
    platform::SetMainWindow(this);
    // Made first: every command-state change reads it.
    tools_ = std::make_unique<idemain::ToolRunner>(static_cast<ToolRunHost&>(*this), platform::CreateErrorLog());
    run_ = std::make_unique<platform::RunState>();
    queries_ = std::make_unique<QObject>();
    connect(run_.get(), &platform::RunState::Ended, this, &TMainForm::RunEnded);
    xrefReader_ = new XrefReader(this);
    connect(xrefReader_, &XrefReader::Ready, this, [this] {
        xrefStaleTold_.clear();
        AnswerCrossReference();
    });
    BuildWindow();
    toolBar_->SizeForScreen(qRound(screen()->logicalDotsPerInch()));
    setWindowTitle(QApplication::applicationName());
    settingsStore_ = std::make_unique<platform::SettingsStore>();
    ReadSettings();
    ConnectCommands();
    UpdateCommands();
}

// Note: the children are destroyed by the base class, after this object's
// members; the area must not report activation changes to it by then.
// The project tools still running are ended without telling this window.
TMainForm::~TMainForm()
{
    disconnect(mdiArea_, nullptr, this, nullptr);
    for (QObject* query : queries_->children())
        query->disconnect();
    queries_.reset();
}

void TMainForm::SetDialogs(QDialog* about, optdlg::TOptions* options)
{
    about_ = about;
    options_ = options;
}

void TMainForm::BuildWindow()
{
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    toolBar_ = new TToolBar(frame_, central);
    mdiArea_ = new QMdiArea(central);
    mdiArea_->setObjectName(QStringLiteral("MdiArea"));
    layout->addWidget(toolBar_);
    layout->addWidget(mdiArea_, 1);
    setCentralWidget(central);
    caretPlace_ = new QLabel(this);
    caretPlace_->setObjectName(QStringLiteral("CaretPlace"));
    messageCounts_ = new QLabel(this);
    messageCounts_->setObjectName(QStringLiteral("MessageCounts"));
    statusBar()->addPermanentWidget(messageCounts_);
    statusBar()->addPermanentWidget(caretPlace_);
    MergeMenus(mainMenu_);
    // A client area of 620 x 391 pixels below the menu bar.
    resize(620, 391 + menuBar()->sizeHint().height());

    mainMenu_.CloseMenu->setEnabled(false);
    for (QAction* item : mainMenu_.TextItems())
        item->setEnabled(false);

    // Note: the watch follows a change in the number of editors from the
    // event loop, once an editor that closes is hidden.
    children_ = std::make_unique<TChildWindows>(*mdiArea_, *frame_.WindowMenu, mainMenu_, *this, *this, [this] {
        UpdateCommands();
        QTimer::singleShot(0, this, &TMainForm::WatchEditorsFiles);
    });
    diskWatch_ = new DiskWatch(this);
    connect(diskWatch_, &DiskWatch::Changed, this, &TMainForm::ScheduleDiskCheck);
    // Coming back to any window of the program, a Find dialog included.
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive && started_)
            ScheduleDiskCheck();
    });
    places_ = std::make_unique<MessagePlaces>();
    jump_ = std::make_unique<SourceJump>(
        *children_, *mdiArea_, [this](editor::TEditChild& opened) { places_->Mark({&opened}); },
        [this] { return project_ ? OpenProjectBuild(true).folders.sources : std::vector<std::string>{}; });
    connect(mdiArea_, &QMdiArea::subWindowActivated, this, &TMainForm::ActiveChildChanged);
}

// Note: the font is held to the screen's height, and the window to the
// screen, so that a hand-edited or damaged file cannot make either useless
// or make the window system's arithmetic overflow.
void TMainForm::ReadSettings()
{
    const platform::SettingsStore& store = *settingsStore_;
    ReadWindowPlace(store);
    const QRect desktop = screen()->availableVirtualGeometry();
    settings_ = platform::ReadEditorSettings(store, qRound(desktop.height() * 72 / screen()->logicalDotsPerInchY()));

    std::vector<std::string> stored;
    for (int k = 0; k < RecentFiles::kSize; ++k)
        stored.push_back(store.ReadString(kFiles, MruName(k), {}).toStdString());
    children_->LoadRecentFiles(stored);
    ReadProjectSettings(store);
}

namespace {

platform::WindowPlace PlaceOf(const QRect& rect) { return {rect.x(), rect.y(), rect.width(), rect.height()}; }

std::vector<platform::WindowPlace> UsableScreenAreas()
{
    std::vector<platform::WindowPlace> areas;
    for (const QScreen* screen : QGuiApplication::screens())
        areas.push_back(PlaceOf(screen->availableGeometry()));
    return areas;
}

}  // namespace

// Each value missing from the store takes that of a first start.
void TMainForm::ReadWindowPlace(const platform::SettingsStore& store)
{
    const platform::WindowPlace first = platform::FirstStartPlace(PlaceOf(screen()->availableGeometry()));
    platform::WindowPlace stored;
    stored.top = store.ReadInteger(kSettings, QStringLiteral("Top"), first.top);
    stored.left = store.ReadInteger(kSettings, QStringLiteral("Left"), first.left);
    stored.width = store.ReadInteger(kSettings, QStringLiteral("Width"), first.width);
    stored.height = store.ReadInteger(kSettings, QStringLiteral("Height"), first.height);
    const std::vector<platform::WindowPlace> screens = UsableScreenAreas();
    const platform::WindowPlace sized = platform::PlaceOnScreens(stored, screens);
    // Note: the window will not be smaller than its menus and tool bar need
    // once it shows; the place is found for the size it will have.
    const QSize size = QSize(sized.width, sized.height).expandedTo(minimumSizeHint());
    resize(size);
    const platform::WindowPlace placed =
        platform::PlaceOnScreens({stored.left, stored.top, size.width(), size.height()}, screens);
    move(placed.left, placed.top);
}

void TMainForm::WriteSettings()
{
    platform::SettingsStore& store = *settingsStore_;
    store.WriteInteger(kSettings, QStringLiteral("Top"), y());
    store.WriteInteger(kSettings, QStringLiteral("Left"), x());
    store.WriteInteger(kSettings, QStringLiteral("Width"), width());
    store.WriteInteger(kSettings, QStringLiteral("Height"), height());
    platform::WriteEditorSettings(store, settings_);
    const RecentFiles& recent = children_->Recent();
    for (int k = 0; k < RecentFiles::kSize; ++k) {
        if (!recent.At(k).empty())
            store.WriteString(kFiles, MruName(k), QString::fromStdString(recent.At(k)));
    }
    WriteProjectSettings(store);
    if (const QString reason = store.Flush(); !reason.isEmpty())
        platform::MessageDlg(QStringLiteral("Cannot save the settings in \"%1\": %2").arg(store.FilePath(), reason),
                             platform::MsgKind::Warning, platform::mbOK);
}

bool TMainForm::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate && started_)
        ScheduleDiskCheck();
    else if (event->type() == QEvent::WindowActivate)
        QTimer::singleShot(0, this, &TMainForm::StartupActions);
    return QMainWindow::event(event);
}

void TMainForm::ScheduleDiskCheck()
{
    if (diskCheckScheduled_)
        return;
    diskCheckScheduled_ = true;
    QTimer::singleShot(0, this, &TMainForm::CheckFilesOnDisk);
}

// Note: run from the event loop rather than inside the activation, so that
// no command is half done when a box shows or an editor reloads. Nothing is
// checked while a box or dialog is up, or while no window of the program is
// in front, so that no box jumps up over another program: the dialog's
// close or the program's return activates a window again, and the check
// comes then.
void TMainForm::CheckFilesOnDisk()
{
    diskCheckScheduled_ = false;
    if (closed_ || QApplication::activeModalWidget() || !QApplication::activeWindow())
        return;
    const editor::TEditChild* asking = ActiveEditor();
    for (editor::TEditChild* child : children_->Editors())
        child->CheckFileOnDisk(child == asking);
    WatchEditorsFiles();
}

// Note: an editor that has closed is hidden, and leaves the area's list
// only once it is deleted.
void TMainForm::WatchEditorsFiles()
{
    QStringList files;
    for (const editor::TEditChild* child : children_->Editors()) {
        if (!child->isHidden() && !child->FileName().isEmpty() && !files.contains(child->FileName()))
            files.append(child->FileName());
    }
    diskWatch_->WatchExactly(files);
}

// Note: without a window manager (a bare X server, the offscreen platform)
// a window may never be told it is active, so being shown also starts up.
void TMainForm::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (!started_)
        QTimer::singleShot(0, this, &TMainForm::StartupActions);
}

errlist::TErrors* TMainForm::MakeListWindow(const QString& name, const QString& caption)
{
    auto* window = new errlist::TErrors(*this);
    window->setObjectName(name);
    window->setWindowTitle(caption);
    mdiArea_->addSubWindow(window);
    window->hide();
    window->PlaceInArea(mdiArea_->viewport()->size());
    window->installEventFilter(this);
    connect(window, &errlist::TErrors::NoMoreMessages, this,
            [this] { statusBar()->showMessage(QStringLiteral("No more messages"), kStatusMessageTime); });
    return window;
}

void TMainForm::StartupActions()
{
    if (started_ || closed_)
        return;
    started_ = true;
    tools_->Compiling = false;
    errorsWindow_ = MakeListWindow(QStringLiteral("Errors"), QStringLiteral("Error messages"));
    connect(
        errorsWindow_, &errlist::TErrors::PlaceRequested, this,
        [this](const QString& file, int line, int column, int message) { jump_->GoTo(file, line, column, message); });
    // Find References lists its places in a window like the Error messages;
    // they are the compiler's, and follow the lines edited since.
    referencesWindow_ = MakeListWindow(QStringLiteral("References"), QStringLiteral("References"));
    referencesWindow_->HideKindIcons();
    connect(referencesWindow_, &errlist::TErrors::PlaceRequested, this,
            [this](const QString& file, int line, int column) {
                jump_->GoTo(file, CompiledLineInEditor(file, line, true), column);
            });
    walkedList_ = errorsWindow_;
    if (const QString problem = settingsStore_->ReadProblem(); !problem.isEmpty())
        platform::MessageDlg(problem, platform::MsgKind::Warning, platform::mbOK);
    std::vector<std::string> names;
    for (const QString& name : commandLineFiles_)
        names.push_back(name.toStdString());
    const StartNames sorted = SortStartNames(names);
    OpenStartProject(sorted.projects);
    for (const std::string& name : sorted.files)
        children_->OpenChild(QString::fromStdString(name));
}

void TMainForm::closeEvent(QCloseEvent* event)
{
    if (closed_) {
        event->accept();
        return;
    }
    // Nothing is asked and no program halted for a close that is refused.
    if (tools_->Compiling) {
        statusBar()->showMessage(QStringLiteral("Kestrix cannot close while the compiler runs"));
        event->ignore();
        return;
    }
    bool canClose = ChildrenAgreeToClose();
    if (canClose)
        OnCloseQuery(canClose);
    if (!canClose) {
        event->ignore();
        return;
    }
    OnClose();
    closed_ = true;
    event->accept();
    emit Closed();
}

bool TMainForm::ChildrenAgreeToClose()
{
    for (editor::TEditChild* child : children_->Editors()) {
        if (!child->OnCloseQuery())
            return false;
    }
    return true;
}

void TMainForm::OnCloseQuery(bool& canClose)
{
    if (run_->IsRunning())
        HaltProgramMenuClick();
    canClose = !tools_->Compiling;
}

void TMainForm::OnClose()
{
    platform::RemoveErrorLog(tools_->ErrorLogName);
    WriteSettings();
}

// Note: the area reports no activation change when the child it holds as
// current is merely shown or hidden, as the Error messages window is, nor
// when the last child that can be active closes; without this the closed
// editor's File and Edit menus would stay in the menu bar until they are
// deleted with it, and then leave it with none. The spontaneous events come
// from the main window being minimized and restored, which changes no child.
bool TMainForm::eventFilter(QObject* watched, QEvent* event)
{
    const bool shownOrHidden = event->type() == QEvent::Show || event->type() == QEvent::Hide;
    if (shownOrHidden && !event->spontaneous() && qobject_cast<QMdiSubWindow*>(watched))
        ActiveChildChanged();
    auto* child = qobject_cast<editor::TEditChild*>(watched);
    if (!child)
        return QMainWindow::eventFilter(watched, event);
    // An editor that closes is no longer the area's active one when it hides.
    const bool active = child == mdiArea_->currentSubWindow();
    if (event->type() == QEvent::Close && active)
        closingActive_ = child;
    const bool closed = event->type() == QEvent::Hide && !event->spontaneous() && (active || child == closingActive_);
    const bool minimized = event->type() == QEvent::WindowStateChange && active && child->isMinimized();
    if (closed || minimized)
        ActivateNextEditor(child);
    return QMainWindow::eventFilter(watched, event);
}

// Note: the area leaves a minimized child active, with the keyboard focus
// in its hidden text, and activates no other when the active one closes.
// The next editor that can take keys becomes active, in the area's own
// order from leaving, or no child at all.
void TMainForm::ActivateNextEditor(QMdiSubWindow* leaving)
{
    const QList<QMdiSubWindow*> windows = mdiArea_->subWindowList(QMdiArea::CreationOrder);
    // A closing window may have left the list already: from is then -1.
    const qsizetype from = windows.indexOf(leaving);
    for (qsizetype step = 1; step <= windows.size(); ++step) {
        QMdiSubWindow* next = windows[(from + step) % windows.size()];
        const bool takesKeys = next->isVisible() && !next->isMinimized();
        if (next != leaving && takesKeys && qobject_cast<editor::TEditChild*>(next)) {
            mdiArea_->setActiveSubWindow(next);
            next->setFocus();
            return;
        }
    }
    mdiArea_->setActiveSubWindow(nullptr);
    mdiArea_->setFocus();
    ActiveChildChanged();
}

QMdiSubWindow* TMainForm::CurrentChild() const
{
    QMdiSubWindow* current = mdiArea_->currentSubWindow();
    return current && current->isVisible() ? current : nullptr;
}

// Note: the child last reported active, not the area's current one: the area
// can lose its current child without a word (the main window minimized and
// restored), and the commands must act on the editor whose menus they show.
editor::TEditChild* TMainForm::ActiveEditor() const { return qobject_cast<editor::TEditChild*>(activeChild_.data()); }

// Called on every activation change among the children.
void TMainForm::ActiveChildChanged()
{
    QMdiSubWindow* now = CurrentChild();
    if (now == activeChild_)
        return;
    activeChild_ = now;
    buildsHeldByRun_ = false;
    auto* editorNow = qobject_cast<editor::TEditChild*>(now);
    FollowCaret(editorNow);
    if (auto* child = editorNow) {
        child->OnActivate();
        MergeMenus(child->MainMenu);
        ScheduleDiskCheck();
    } else if (auto* list = qobject_cast<errlist::TErrors*>(now)) {
        walkedList_ = list;
        list->OnActivate();
        MergeMenus(list->MainMenu);
    } else {
        MergeMenus(mainMenu_);
    }
    UpdateCommands();
}

void TMainForm::FollowCaret(editor::TEditChild* child)
{
    disconnect(caretFollowed_);
    caretPlace_->clear();
    if (!child)
        return;
    caretFollowed_ = connect(child, &editor::TEditChild::CaretMoved, this, &TMainForm::ShowCaretPlace);
    child->ReportCaret();
}

void TMainForm::ShowCaretPlace(int line, int column)
{
    caretPlace_->setText(QStringLiteral("Line %1, Col %2").arg(line).arg(column));
}

QString TMainForm::CaretPlaceText() const { return caretPlace_->text(); }

void TMainForm::MergeMenus(const platform::FileEditMenus& fileAndEdit)
{
    QMenuBar* bar = menuBar();
    bar->clear();
    for (QMenu* menu : {fileAndEdit.FileMenu, fileAndEdit.EditMenu, frame_.RunMenu, frame_.ToolsMenu,
                        frame_.WindowMenu, frame_.HelpMenu})
        bar->addMenu(menu);
}

QList<QAction*> TMainForm::EditorCommands() const
{
    return {frame_.RunProgramMenu,    frame_.BuildProgramMenu,  frame_.CompileFileMenu, frame_.FullRebuildMenu,
            frame_.ReformatMenu,      frame_.GenerateBodyMenu,  toolBar_->SaveCommand,  toolBar_->PrintCommand,
            toolBar_->CutCommand,     toolBar_->CopyCommand,    toolBar_->PasteCommand, toolBar_->FindCommand,
            toolBar_->ReplaceCommand};
}

// Note: the command rules say which of the Run menu's commands (and their
// buttons) are enabled; the other editor commands follow the active editor.
void TMainForm::UpdateCommands()
{
    const bool editorActive = ActiveEditor() != nullptr;
    for (QAction* command : EditorCommands())
        command->setEnabled(editorActive);
    // A read-only editor's text is never changed (Reformat says why itself).
    const bool editable = editorActive && !ActiveEditor()->IsReadOnly();
    for (QAction* command : {toolBar_->CutCommand, toolBar_->PasteCommand, toolBar_->ReplaceCommand})
        command->setEnabled(editable);
    const EnabledCommands enabled = CommandsEnabled(CommandState());
    frame_.RunProgramMenu->setEnabled(enabled.run && !askingForMain_);
    frame_.BuildProgramMenu->setEnabled(enabled.build);
    frame_.CompileFileMenu->setEnabled(enabled.compile);
    frame_.FullRebuildMenu->setEnabled(enabled.fullRebuild);
    frame_.HaltProgramMenu->setEnabled(enabled.halt);
    for (QAction* item : {frame_.TileMenu, frame_.CascadeMenu, frame_.ArrangeAllMenu})
        item->setEnabled(children_->WindowCount() > 0);
}

}  // namespace idemain

#include "main_form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QScreen>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "edit_child.h"
#include "editor_settings.h"
#include "errors_window.h"
#include "message_dlg.h"
#include "settings_store.h"
#include "temp_file.h"
#include "tool_bar.h"

namespace idemain {
namespace {

const QString kSettings = QStringLiteral("Settings");
const QString kFiles = QStringLiteral("Files");

QString MruName(int position) { return QStringLiteral("MRU%1").arg(position + 1); }

}  // namespace

TMainForm::TMainForm(QStringList commandLineFiles, QWidget* parent)
    : QMainWindow(parent), MainMenu(this), Frame(this),
      commandLineFiles_(std::move(commandLineFiles))
{
    setObjectName(QStringLiteral("MainForm"));
    BuildWindow();
    LastBuiltId = 0;
    LastChildId = 0;
    ToolBar->SizeForScreen(qRound(screen()->logicalDotsPerInch()));
    EditorFont.setFixedPitch(true);
    EditorFont.setStyleHint(QFont::TypeWriter);
    setWindowTitle(QApplication::applicationName());
    RecentItems = MainMenu.MRU;
    SettingsStore = std::make_unique<platform::SettingsStore>();
    ReadSettings();
    ErrorLogName = platform::CreateErrorLog();
    ErrorLines.clear();
    ConnectCommands();
}

// Note: the children are destroyed by the base class, after this object's
// members; the area must not report activation changes to it by then.
TMainForm::~TMainForm() { disconnect(MdiArea, nullptr, this, nullptr); }

void TMainForm::BuildWindow()
{
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    ToolBar = new TToolBar(central);
    MdiArea = new QMdiArea(central);
    MdiArea->setObjectName(QStringLiteral("MdiArea"));
    layout->addWidget(ToolBar);
    layout->addWidget(MdiArea, 1);
    setCentralWidget(central);
    MergeMenus(MainMenu);
    // The designed client area, 620 x 391 pixels, below the menu bar.
    resize(620, 391 + menuBar()->sizeHint().height());

    for (QAction* item : {MainMenu.SaveMenu, MainMenu.SaveAsMenu, MainMenu.SaveAllMenu, MainMenu.PrintMenu,
                          MainMenu.UndoMenu, MainMenu.CutMenu, MainMenu.CopyMenu, MainMenu.PasteMenu,
                          MainMenu.FindMenu, MainMenu.ReplaceMenu})
        item->setEnabled(false);

    Timer = new QTimer(this);
    Timer->setInterval(100);
    connect(MdiArea, &QMdiArea::subWindowActivated, this, &TMainForm::ActiveChildChanged);
}

void TMainForm::ReadSettings()
{
    const platform::SettingsStore& store = *SettingsStore;
    move(x(), store.ReadInteger(kSettings, QStringLiteral("Top"), y()));
    move(store.ReadInteger(kSettings, QStringLiteral("Left"), x()), y());
    resize(store.ReadInteger(kSettings, QStringLiteral("Width"), width()), height());
    resize(width(), store.ReadInteger(kSettings, QStringLiteral("Height"), height()));
    TabSize = UsableTabSize(store.ReadInteger(kSettings, QStringLiteral("TabSize"), 2));
    UseTabs = store.ReadBool(kSettings, QStringLiteral("UseTabs"), true);
    EditorFont.setFamily(store.ReadString(kSettings, QStringLiteral("FontName"), QStringLiteral("Courier")));
    EditorFont.setPointSize(std::max(1, store.ReadInteger(kSettings, QStringLiteral("FontSize"), 10)));
    IndentUnit = MakeIndentUnit(UseTabs, TabSize);

    std::vector<std::string> stored;
    for (int k = 0; k < RecentFiles::kSize; ++k)
        stored.push_back(store.ReadString(kFiles, MruName(k), {}).toStdString());
    RecentFiles.Load(stored);
    ShowRecentFiles();
}

void TMainForm::WriteSettings()
{
    platform::SettingsStore& store = *SettingsStore;
    store.WriteInteger(kSettings, QStringLiteral("Top"), y());
    store.WriteInteger(kSettings, QStringLiteral("Left"), x());
    store.WriteInteger(kSettings, QStringLiteral("Width"), width());
    store.WriteInteger(kSettings, QStringLiteral("Height"), height());
    store.WriteInteger(kSettings, QStringLiteral("TabSize"), TabSize);
    store.WriteBool(kSettings, QStringLiteral("UseTabs"), UseTabs);
    store.WriteString(kSettings, QStringLiteral("FontName"), EditorFont.family());
    store.WriteInteger(kSettings, QStringLiteral("FontSize"), qRound(EditorFont.pointSizeF()));
    for (int k = 0; k < RecentFiles::kSize; ++k) {
        if (!RecentFiles.At(k).empty())
            store.WriteString(kFiles, MruName(k), QString::fromStdString(RecentFiles.At(k)));
    }
    if (!store.Flush())
        platform::MessageDlg(QStringLiteral("Cannot save the settings in \"%1\"").arg(store.FilePath()),
                             platform::MsgKind::Warning, platform::mbOK);
}

void TMainForm::ShowRecentFiles()
{
    for (int k = 0; k < RecentFiles::kSize; ++k) {
        if (RecentFiles.At(k).empty())
            continue;
        RecentItems[k]->setText(QString::fromStdString(RecentFiles.Caption(k)));
        RecentItems[k]->setVisible(true);
        MainMenu.Separator3->setVisible(true);
    }
}

bool TMainForm::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate && !started_)
        QTimer::singleShot(0, this, &TMainForm::StartupActions);
    return QMainWindow::event(event);
}

// Note: without a window manager (a bare X server, the offscreen platform)
// a window may never be told it is active, so being shown also starts up.
void TMainForm::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (!started_)
        QTimer::singleShot(0, this, &TMainForm::StartupActions);
}

void TMainForm::StartupActions()
{
    if (started_ || closed_)
        return;
    started_ = true;
    Compiling = false;
    ErrorsWindow = new errlist::TErrors(*this);
    MdiArea->addSubWindow(ErrorsWindow);
    ErrorsWindow->hide();
    ErrorsWindow->PlaceInArea(MdiArea->viewport()->size());
    ErrorsWindow->installEventFilter(this);
    for (const QString& name : commandLineFiles_)
        OpenChild(name);
}

void TMainForm::closeEvent(QCloseEvent* event)
{
    if (closed_) {
        event->accept();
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
    for (editor::TEditChild* child : Editors()) {
        if (!child->OnCloseQuery())
            return false;
    }
    return true;
}

void TMainForm::OnCloseQuery(bool& canClose)
{
    if (RunHandle)
        HaltProgramMenuClick();
    canClose = !Compiling;
}

void TMainForm::OnClose()
{
    platform::DeleteFileIfExists(ErrorLogName);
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
    return QMainWindow::eventFilter(watched, event);
}

QMdiSubWindow* TMainForm::CurrentChild() const
{
    QMdiSubWindow* current = MdiArea->currentSubWindow();
    return current && current->isVisible() ? current : nullptr;
}

// Note: the child last reported active, not the area's current one: the area
// can lose its current child without a word (the main window minimized and
// restored), and the commands must act on the editor whose menus they show.
editor::TEditChild* TMainForm::ActiveEditor() const { return qobject_cast<editor::TEditChild*>(activeChild_.data()); }

QList<editor::TEditChild*> TMainForm::Editors() const
{
    QList<editor::TEditChild*> editors;
    const QList<QMdiSubWindow*> windows = MdiArea->subWindowList(QMdiArea::ActivationHistoryOrder);
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
        if (auto* child = qobject_cast<editor::TEditChild*>(*it))
            editors.append(child);
    }
    return editors;
}

// Called on every activation change among the children: the child that
// loses activation is told first, then the one that gains it, so passing
// from one editor to another leaves the editor commands enabled.
void TMainForm::ActiveChildChanged()
{
    QMdiSubWindow* now = CurrentChild();
    if (now == activeChild_)
        return;
    if (auto* old = qobject_cast<editor::TEditChild*>(activeChild_.data()))
        old->OnDeactivate();
    activeChild_ = now;
    if (auto* child = qobject_cast<editor::TEditChild*>(now)) {
        child->OnActivate();
        MergeMenus(child->MainMenu);
    } else if (now && now == ErrorsWindow) {
        ErrorsWindow->OnActivate();
        MergeMenus(ErrorsWindow->MainMenu);
    } else {
        MergeMenus(MainMenu);
    }
}

void TMainForm::MergeMenus(const platform::FileEditMenus& fileAndEdit)
{
    QMenuBar* bar = menuBar();
    bar->clear();
    for (QMenu* menu : {fileAndEdit.FileMenu, fileAndEdit.EditMenu, Frame.RunMenu, Frame.ToolsMenu,
                        Frame.WindowMenu, Frame.HelpMenu})
        bar->addMenu(menu);
}

void TMainForm::EnableEditorCommands(bool enabled)
{
    for (QAction* item : {Frame.RunProgramMenu, Frame.BuildProgramMenu, Frame.CompileFileMenu,
                          Frame.FullRebuildMenu, Frame.ReformatMenu, Frame.GenerateBodyMenu})
        item->setEnabled(enabled);
    for (QToolButton* button : {ToolBar->SaveButton, ToolBar->PrintButton, ToolBar->CutButton, ToolBar->CopyButton,
                                ToolBar->PasteButton, ToolBar->FindButton, ToolBar->ReplaceButton,
                                ToolBar->RunButton, ToolBar->BuildButton, ToolBar->CompileButton})
        button->setEnabled(enabled);
}

}  // namespace idemain

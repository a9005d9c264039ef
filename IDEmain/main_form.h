// The main window: an MDI frame that routes each command to the active child
// or handles it itself. It owns the settings every editor shares, the child
// windows' bookkeeping (TChildWindows), the Error messages window and the
// runner of the compiler's runs and the state of a running program, and
// the option values of the Options dialog.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <QDateTime>
#include <QMainWindow>
#include <QPointer>
#include <QStringList>

#include "Editor/editor_host.h"
#include "IDEmain/command_rules.h"
#include "IDEmain/frame_menus.h"
#include "IDEmain/recent_files.h"
#include "IDEmain/tool_runner.h"
#include "OptDlg/option_values.h"
#include "gnat/build_plan.h"
#include "gnat/project_location.h"
#include "gnat/project_plan.h"
#include "menus/file_edit_menus.h"
#include "runs/run_state.h"
#include "settings/editor_settings.h"
#include "xref/ali_folders.h"

class QLabel;
class QMdiArea;
class QMdiSubWindow;

namespace platform {
class SettingsStore;
}
namespace editor {
class TEditChild;
}
namespace errlist {
class TErrors;
}
namespace optdlg {
class TOptions;
}

namespace idemain {

class DiskWatch;
class MessagePlaces;
class SourceJump;
class TChildWindows;
class TToolBar;
class XrefReader;

class TMainForm : public QMainWindow, public editor::EditorHost, private ToolRunHost {
    Q_OBJECT

public:
    // Creates the window and reads the settings; commandLineFiles, full
    // names, are opened at the first activation.
    explicit TMainForm(QStringList commandLineFiles = {}, QWidget* parent = nullptr);
    ~TMainForm() override;

    // The About box and the Options dialog, made after the main window.
    void SetDialogs(QDialog* about, optdlg::TOptions* options);
    optdlg::TOptions& Options() const { return *options_; }
    QDialog* About() const { return about_; }

    TChildWindows& Children() const { return *children_; }
    QMdiArea* MdiArea() const { return mdiArea_; }
    // The status bar's text of the caret's line and column.
    QString CaretPlaceText() const;
    // The status bar's count of the last run's errors and warnings.
    QString MessageCountsText() const;
    // The active child when it is an editor.
    editor::TEditChild* ActiveEditor() const;
    // The one Error messages window, made at the first activation.
    errlist::TErrors* ErrorsWindow() const { return errorsWindow_; }
    // The list of Find References, made beside it.
    errlist::TErrors* ReferencesWindow() const { return referencesWindow_; }
    const idemain::ToolRunner& ToolRunner() const { return *tools_; }
    const idemain::DiskWatch& FileWatch() const { return *diskWatch_; }
    const XrefReader& CrossReferenceReader() const { return *xrefReader_; }
    const platform::RunState& RunState() const { return *run_; }
    // The compiler choices of the Options dialog, which every build uses.
    const gnat::CompilerOptions& CompilerChoices() const { return compilerOptions_; }

    // A request to close from outside the window (SIGTERM, SIGINT, SIGHUP):
    // carried out at once as Exit is, or, while a tool runs, once the run
    // has ended, which the status bar says meanwhile.
    void CloseWhenIdle();

    const platform::FileEditMenus& MainMenu() const { return mainMenu_; }  // File and Edit
    const FrameMenus& Frame() const { return frame_; }                     // Run, Tools, Window and Help
    TToolBar& ToolBar() const { return *toolBar_; }

    // The File commands every child's File menu forwards (platform::ChildHost).
    void NewMenuClick() override;
    void OpenMenuClick() override;
    void SaveAllMenuClick() override;
    void PrintSetupMenuClick() override;
    void ExitMenuClick() override;
    void MRUClick(const QAction* sender) override;
    void OpenProjectMenuClick() override;
    void CloseProjectMenuClick() override;
    void RecentProjectClick(int position) override;
    // Opens the project name names (a ".gpr", an "alire.toml" or a folder),
    // asking which one of several; false, after a message, when none opened.
    bool OpenProject(const QString& name);
    // The open project, if any, and the recent projects.
    const std::optional<gnat::ProjectLocation>& Project() const { return project_; }
    const RecentFiles& RecentProjects() const { return recentProjects_; }
    // Saves every modified editor, the most recently active first; false when
    // a text did not reach its file (a write failed, or the user would not
    // save over a file changed on disk), which stops the rest.
    bool SaveAll();

    const platform::EditorSettings& SharedEditorSettings() const override { return settings_; }

    // The commands an active editor enables, in their fixed order: the six
    // of the Run and Tools menus, then the seven file and edit commands of
    // the tool bar. The Run, Build and Compile buttons share the first three.
    QList<QAction*> EditorCommands() const;

signals:
    // The close was allowed and the settings are written: the program ends,
    // whatever other windows (the help window) are still open.
    void Closed();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // editor::EditorHost
    const platform::FileEditMenus& MainFileEditMenus() const override { return mainMenu_; }
    void AddToMRU(const QString& name) override;
    QString MostRecentFile() const override;
    void ResetLastBuilt() override { tools_->LastBuiltId = 0; }
    void RetitleWindowItem(QAction* item, const QString& caption) override;
    void RemoveFromWindowMenu(QAction* item) override;
    void CloseChild() override;
    void CrossReferenceClick(editor::TEditChild& from, xref::Goal goal) override;
    void ReadOnlyChanged() override { UpdateCommands(); }

    // The commands of the frame's own menus.
    void RunProgramMenuClick();
    void BuildProgramMenuClick();
    void CompileFileMenuClick();
    void FullRebuildMenuClick();
    void HaltProgramMenuClick();
    // F8 and Shift+F8 walk the list last filled or brought to the front:
    // the Error messages, or the References.
    void NextMessageMenuClick();
    void PreviousMessageMenuClick();
    void ReformatMenuClick();
    void GenerateBodyMenuClick();
    void OptionsMenuClick();
    void TileMenuClick();
    void CascadeMenuClick();
    void ArrangeAllMenuClick();
    void ErrorsMenuClick();
    void HelpIndexMenuClick();
    void HelpAboutMenuClick();

    // The build commands' shared steps. StartBuild runs the plan of command
    // for child, or shows why there is none; once the run is over it
    // records a program built without failure, and then calls then.
    void StartBuild(const QPointer<editor::TEditChild>& child, gnat::BuildCommand command, std::function<void()> then);
    // The plan of command for child with the compiler choices; nothing after
    // the error box of a refusal.
    std::optional<gnat::BuildPlan> PlanFor(gnat::BuildCommand command, const editor::TEditChild& child);
    // The open project as its plans need it; askFolders asks gprls for its
    // source folders when they are not known yet.
    gnat::ProjectBuild OpenProjectBuild(bool askFolders);
    // Starts the program built from child's file, or the project's main
    // that child's file is (else its first), once gprclean has named it.
    void StartProgram(const editor::TEditChild& child);
    void StartProjectMain(const QString& activeFile);
    void RunProgram(const QString& program);
    // What the command rules are given.
    WindowState CommandState() const;
    BuildFacts BuildFactsOf(const editor::TEditChild& child, bool saved) const;
    bool IsOpen(const QPointer<editor::TEditChild>& child) const;
    // A close asked for during the run that has just ended: carried out now.
    // True when it was.
    bool CloseAfterRun();
    // The run-time library's folders, asked of "gnatls -v" once.
    const xref::GnatPaths& RuntimePaths();
    // Answers the cross-reference request when the index is read, else
    // waits for it.
    void AnswerCrossReference();
    // Opens file, the source of the index's answer, at place: the run-time
    // library's read-only, one removed since the build not at all.
    void GoToCrossReference(const std::string& file, const xref::Place& place);
    // Shows the references' lines in the References window, read against
    // folder.
    void ListReferences(const xref::Index& index, const std::vector<xref::Reference>& references,
                        const QString& folder);
    // Where the ALI files of file and the sources they name are.
    xref::AliSearch CrossReferenceSearch(const QString& file);
    // Starts reading the cross-references of the program built from built's
    // file unless they are read and up to date.
    void ReadCrossReferences(const editor::TEditChild& built);
    // A line the compiler saw in file, in the text of its open editor now
    // (forward), or the reverse: the same when the editor is not modified.
    int CompiledLineInEditor(const QString& file, int line, bool forward) const;
    // The status line that file changed since its cross-references were
    // written, said once until they are read again; "" otherwise.
    QString StaleNotice(const xref::Index& index, const QString& file);

    // ToolRunHost
    void ShowErrorLines(const gnat::OutputLines& lines, const QString& messageDir) override;
    void CompileStarted() override;
    void CompileEnded(bool showErrors) override;
    // The caption: the title, and what runs (a tool, the program).
    void UpdateCaption();
    // The run has ended (halted, or the launcher ended by itself).
    void RunEnded();

    // The project's part of the File menus, the caption and the build
    // commands follow a project opened or closed.
    void SetProject(std::optional<gnat::ProjectLocation> project);
    void ShowProjectItems();
    // The project of the command line, else the one open at the last close.
    void OpenStartProject(const std::vector<std::string>& commandLineProjects);
    void ReadProjectSettings(const platform::SettingsStore& store);
    void WriteProjectSettings(platform::SettingsStore& store) const;

    void BuildWindow();
    // A hidden window of lines like the Error messages window's, in the area.
    errlist::TErrors* MakeListWindow(const QString& name, const QString& caption);
    void ConnectCommands();
    void ConnectToolBar();
    void ReadSettings();
    void ReadWindowPlace(const platform::SettingsStore& store);
    void WriteSettings();
    void StartupActions();
    bool ChildrenAgreeToClose();
    void OnCloseQuery(bool& canClose);
    void OnClose();
    void ActiveChildChanged();
    // Each editor compares its file with the version it last read or wrote
    // (editor::TEditChild::CheckFileOnDisk), only the active one asking;
    // run from the event loop, while a window of the program is in front,
    // after the program, the main window or an editor is activated, or a
    // watched file changed.
    void ScheduleDiskCheck();
    void CheckFilesOnDisk();
    // The watch follows the files the editors hold.
    void WatchEditorsFiles();
    void ActivateNextEditor(QMdiSubWindow* leaving);
    // The one place that enables and disables commands once the window is
    // made; called on every change that matters: an activation change, an
    // editor opened or closed, a run starting or ending.
    void UpdateCommands();
    void MergeMenus(const platform::FileEditMenus& fileAndEdit);
    // The status bar follows the caret of child, or shows nothing without one.
    void FollowCaret(editor::TEditChild* child);
    void ShowCaretPlace(int line, int column);
    QMdiSubWindow* CurrentChild() const;

    platform::FileEditMenus mainMenu_;
    FrameMenus frame_;
    TToolBar* toolBar_;
    QLabel* caretPlace_;
    QLabel* messageCounts_;  // of the last run's messages: "3 errors, 2 warnings"
    QMetaObject::Connection caretFollowed_;
    QMdiArea* mdiArea_;
    std::unique_ptr<TChildWindows> children_;
    std::unique_ptr<SourceJump> jump_;
    std::unique_ptr<MessagePlaces> places_;
    DiskWatch* diskWatch_;
    QDialog* about_ = nullptr;
    optdlg::TOptions* options_ = nullptr;
    errlist::TErrors* errorsWindow_ = nullptr;
    errlist::TErrors* referencesWindow_ = nullptr;  // Find References' list
    errlist::TErrors* walkedList_ = nullptr;        // one of the two, which F8 walks
    XrefReader* xrefReader_;
    // The last cross-reference command asked, until the index can answer.
    struct CrossReferenceRequest {
        QPointer<editor::TEditChild> from;
        xref::Goal goal = xref::Goal::Declaration;
        int position = 0;  // of the caret, in the text
    };
    CrossReferenceRequest xrefRequest_;
    // The files whose cross-references were said to be older than them
    // since the index was last read.
    QStringList xrefStaleTold_;
    std::optional<xref::GnatPaths> runtimePaths_;
    platform::EditorSettings settings_;
    optdlg::ReformatChoices reformatChoices_;
    gnat::CompilerOptions compilerOptions_;
    std::unique_ptr<platform::SettingsStore> settingsStore_;
    std::unique_ptr<idemain::ToolRunner> tools_;
    std::unique_ptr<platform::RunState> run_;
    // Build Program and Compile File stay disabled from the start of a run
    // until another child is activated or a tool run ends.
    bool buildsHeldByRun_ = false;
    bool closeAfterRun_ = false;

    std::optional<gnat::ProjectLocation> project_;
    RecentFiles recentProjects_;
    // What gprls said of the open project, and the project file's time then.
    struct KnownFolders {
        QDateTime stamp;
        gnat::ProjectFolders folders;
    };
    std::optional<KnownFolders> projectFolders_;
    bool askingForMain_ = false;      // gprclean is asked which program to run
    std::unique_ptr<QObject> queries_;  // owns the project tools' runs under way
    QString storedProject_;  // the project open at the last close, as stored

    QStringList commandLineFiles_;
    bool started_ = false;
    bool closed_ = false;
    bool diskCheckScheduled_ = false;
    QPointer<QMdiSubWindow> activeChild_;
    QPointer<QMdiSubWindow> closingActive_;
};

}  // namespace idemain

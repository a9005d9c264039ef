// The main window: an MDI frame that holds the settings every editor
// shares, the recent-files list, the Window list, the Error messages window
// and the state of compiler runs and of a running program. It routes each
// command to the active child or handles it itself.
#pragma once

#include <array>
#include <memory>

#include <QMainWindow>
#include <QPointer>
#include <QStringList>

#include "editor_host.h"
#include "file_edit_menus.h"
#include "frame_menus.h"
#include "platform/settings_editor.h"
#include "recent_files.h"

class QMdiArea;
class QMdiSubWindow;
class QProcess;
class QTimer;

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

class TToolBar;

class TMainForm : public QMainWindow, public editor::EditorHost {
    Q_OBJECT

public:
    // Creates the window and reads the settings; commandLineFiles, full
    // names, are opened at the first activation.
    explicit TMainForm(QStringList commandLineFiles = {}, QWidget* parent = nullptr);
    ~TMainForm() override;

    // The About box and the Options dialog, made after the main window.
    QDialog* About = nullptr;
    optdlg::TOptions* Options = nullptr;

    // Settings every editor shares.
    platform::EditorSettings Settings;

    platform::FileEditMenus MainMenu;  // File and Edit
    FrameMenus Frame;                  // Run, Tools, Window and Help
    TToolBar* ToolBar;
    QMdiArea* MdiArea;
    std::array<QAction*, 4> RecentItems;  // MRU1 ... MRU4 of MainMenu
    idemain::RecentFiles RecentFiles;

    int UntitledCount = 0;
    int WindowCount = 0;
    int LastChildId = 0;
    int LastBuiltId = 0;

    errlist::TErrors* ErrorsWindow = nullptr;
    QString ErrorLogName;
    QStringList ErrorLines;
    bool Compiling = false;
    bool CompileFailed = false;
    int CompileExitCode = 0;
    QString BuildDir;
    QProcess* RunHandle = nullptr;
    QTimer* Timer;
    std::unique_ptr<platform::SettingsStore> SettingsStore;

    // Opens name (a full file name) in a new editor, or a new untitled editor
    // when name is empty. Returns nothing, after an error box, when the file
    // cannot be opened or read.
    editor::TEditChild* OpenChild(const QString& name);
    void WindowClick(QAction* sender);

    // The active child when it is an editor.
    editor::TEditChild* ActiveEditor() const;
    // Every editor, the most recently active first.
    QList<editor::TEditChild*> Editors() const;

    // Commands of the File menus and the tool bar.
    void NewMenuClick() override;
    void OpenMenuClick() override;
    void SaveAllMenuClick() override;
    // Saves every modified editor, the most recently active first; false when
    // a write failed, which stops the rest.
    bool SaveAll();
    void PrintSetupMenuClick() override;
    void ExitMenuClick() override;
    void MRUClick(const QAction* sender) override;
    void SaveButtonClick();
    void PrintButtonClick();
    void CutButtonClick();
    void CopyButtonClick();
    void PasteButtonClick();
    void FindButtonClick();
    void ReplaceButtonClick();

    // Run menu: the build and run commands.
    void RunProgramMenuClick();
    void BuildProgramMenuClick();
    void CompileFileMenuClick();
    void FullRebuildMenuClick();
    void HaltProgramMenuClick();

    // Tools, Window and Help menus.
    void ReformatMenuClick();
    void GenerateBodyMenuClick();
    void OptionsMenuClick();
    void TileMenuClick();
    void CascadeMenuClick();
    void ArrangeAllMenuClick();
    void ErrorsMenuClick();
    void HelpIndexMenuClick();
    void HelpAboutMenuClick();

    // editor::EditorHost
    const platform::EditorSettings& SharedEditorSettings() const override { return Settings; }
    const platform::FileEditMenus& MainFileEditMenus() const override { return MainMenu; }
    void EnableEditorCommands(bool enabled) override;
    void AddToMRU(const QString& name) override;
    void ResetLastBuilt() override { LastBuiltId = 0; }
    void RetitleWindowItem(QAction* item, const QString& caption) override;
    void RemoveFromWindowMenu(QAction* item) override;
    void CloseChild() override;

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
    void BuildWindow();
    // Runs command on the active editor; does nothing when no editor is active.
    template <typename Result>
    void ForwardToActiveEditor(Result (editor::TEditChild::*command)());
    void ConnectCommands();
    void ConnectToolBar();
    void ReadSettings();
    void ReadWindowPlace(const platform::SettingsStore& store);
    void WriteSettings();
    void ShowRecentFiles();
    void StartupActions();
    bool ChildrenAgreeToClose();
    void OnCloseQuery(bool& canClose);
    void OnClose();
    void ActiveChildChanged();
    void MergeMenus(const platform::FileEditMenus& fileAndEdit);
    QMdiSubWindow* CurrentChild() const;
    // Runs arrange with the Error messages window out of the way when it shows.
    template <typename Arrange>
    void WithoutErrorsWindow(Arrange arrange);

    QStringList commandLineFiles_;
    bool started_ = false;
    bool closed_ = false;
    QPointer<QMdiSubWindow> activeChild_;
};

}  // namespace idemain

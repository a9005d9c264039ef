// The main window's commands: which handler each menu item and tool-bar
// button runs, and the handlers of the File, Tools, Window and Help menus.
// Each passes the command on to the active editor or to the child-window
// bookkeeping, or shows a dialog.
#include <QAction>
#include <QFileInfo>
#include <QMdiArea>

#include "Editor/edit_child.h"
#include "ErrList/errors_window.h"
#include "IDEmain/child_windows.h"
#include "IDEmain/main_form.h"
#include "IDEmain/tool_bar.h"
#include "OptDlg/options_dialog.h"
#include "platform/dialogs.h"
#include "platform/help/help_window.h"

namespace idemain {
namespace {

const QStringList kOpenFilters = {
    QStringLiteral("Ada units (*.adb *.ads *.ADB *.ADS)"),
    QStringLiteral("All files (*)"),
};

}  // namespace

// Joins each menu item to its handler. It reads the recent-file items and the tool bar, so
// children_ and toolBar_ must exist before it is called.
void TMainForm::ConnectCommands()
{
    // The handlers take no argument, so the checked flag that triggered carries is dropped.
    const auto on = [this](QAction* item, void (TMainForm::*handler)()) {
        connect(item, &QAction::triggered, this, handler);
    };
    on(mainMenu_.NewMenu, &TMainForm::NewMenuClick);
    on(mainMenu_.OpenMenu, &TMainForm::OpenMenuClick);
    on(mainMenu_.SaveAllMenu, &TMainForm::SaveAllMenuClick);
    on(mainMenu_.PrintSetupMenu, &TMainForm::PrintSetupMenuClick);
    on(mainMenu_.ExitMenu, &TMainForm::ExitMenuClick);
    // One handler serves all recent files, so each connection passes on its own item to say which
    // was chosen.
    for (QAction* item : children_->RecentItems())
        connect(item, &QAction::triggered, this, [this, item] { MRUClick(item); });
    on(mainMenu_.OpenProjectMenu, &TMainForm::OpenProjectMenuClick);
    on(mainMenu_.CloseProjectMenu, &TMainForm::CloseProjectMenuClick);
    // Recent projects are told apart by position, copied into the lambda; the name is looked up
    // only on the click, so a reordered list needs no new connection.
    for (int k = 0; k < RecentFiles::kSize; ++k)
        connect(mainMenu_.RecentProjects[std::size_t(k)], &QAction::triggered, this, [this, k] { RecentProjectClick(k); });

    on(frame_.RunProgramMenu, &TMainForm::RunProgramMenuClick);
    on(frame_.BuildProgramMenu, &TMainForm::BuildProgramMenuClick);
    on(frame_.CompileFileMenu, &TMainForm::CompileFileMenuClick);
    on(frame_.FullRebuildMenu, &TMainForm::FullRebuildMenuClick);
    on(frame_.HaltProgramMenu, &TMainForm::HaltProgramMenuClick);
    on(frame_.NextMessageMenu, &TMainForm::NextMessageMenuClick);
    on(frame_.PreviousMessageMenu, &TMainForm::PreviousMessageMenuClick);
    on(frame_.ReformatMenu, &TMainForm::ReformatMenuClick);
    on(frame_.GenerateBodyMenu, &TMainForm::GenerateBodyMenuClick);
    on(frame_.OptionsMenu, &TMainForm::OptionsMenuClick);
    on(frame_.TileMenu, &TMainForm::TileMenuClick);
    on(frame_.CascadeMenu, &TMainForm::CascadeMenuClick);
    on(frame_.ArrangeAllMenu, &TMainForm::ArrangeAllMenuClick);
    on(frame_.ErrorsMenu, &TMainForm::ErrorsMenuClick);
    on(frame_.HelpIndexMenu, &TMainForm::HelpIndexMenuClick);
    on(frame_.HelpAboutMenu, &TMainForm::HelpAboutMenuClick);
    ConnectToolBar();
}

void TMainForm::ConnectToolBar()
{
    connect(toolBar_->NewCommand, &QAction::triggered, this, &TMainForm::NewMenuClick);
    connect(toolBar_->OpenCommand, &QAction::triggered, this, &TMainForm::OpenMenuClick);
    // The other file and edit buttons run their command on the active editor.
    const auto forward = [this](QAction* command, auto editorCommand) {
        // The active editor is looked up at each click, not when connecting, so the button follows
        // the user from one editor to another and does nothing when none is active.
        connect(command, &QAction::triggered, this, [this, editorCommand] {
            if (editor::TEditChild* child = ActiveEditor())
                (child->*editorCommand)();
        });
    };
    forward(toolBar_->SaveCommand, &editor::TEditChild::SaveMenuClick);
    forward(toolBar_->PrintCommand, &editor::TEditChild::PrintMenuClick);
    forward(toolBar_->CutCommand, &editor::TEditChild::CutMenuClick);
    forward(toolBar_->CopyCommand, &editor::TEditChild::CopyMenuClick);
    forward(toolBar_->PasteCommand, &editor::TEditChild::PasteMenuClick);
    forward(toolBar_->FindCommand, &editor::TEditChild::FindMenuClick);
    forward(toolBar_->ReplaceCommand, &editor::TEditChild::ReplaceMenuClick);
}

void TMainForm::NewMenuClick() { children_->OpenUntitled(); }

void TMainForm::OpenMenuClick()
{
    // The name is made absolute before it is passed on, so that it does not depend on the current
    // folder later.
    if (const auto name = platform::GetOpenFileName(this, {kOpenFilters, {}}))
        children_->OpenChild(QFileInfo(*name).absoluteFilePath());
}

void TMainForm::SaveAllMenuClick() { SaveAll(); }

// Returns false at the first editor that is not saved: if the second of three fails, the first
// stays saved and the third is not tried. Run and Build pass the result to their decision rules,
// while the menu command ignores it.
bool TMainForm::SaveAll()
{
    for (editor::TEditChild* child : children_->Editors()) {
        if (!child->SaveMenuClick())
            return false;
    }
    return true;
}

void TMainForm::PrintSetupMenuClick() { platform::RunPrinterSetup(this); }

void TMainForm::ExitMenuClick() { close(); }

void TMainForm::MRUClick(const QAction* sender) { children_->MRUClick(sender); }

void TMainForm::ReformatMenuClick()
{
    editor::TEditChild* child = ActiveEditor();
    if (!child)
        return;
    adatools::ReformatOptions options;
    // The indent comes from the editor settings, the other two from the reformat choices, which
    // OptionsMenuClick replaces separately.
    options.indentUnit = settings_.IndentUnit();
    options.identStyle = reformatChoices_.identStyle;
    options.keepCapitals = reformatChoices_.keepCapitals;
    child->Reformat(options);
}

void TMainForm::GenerateBodyMenuClick()
{
    editor::TEditChild* child = ActiveEditor();
    if (!child)
        return;
    // The body is generated before the new editor opens, so a command that yields none leaves no
    // empty editor behind. The text goes into an untitled editor, and the user chooses its file
    // when saving.
    if (const std::optional<QString> body = child->GenerateBody(settings_.IndentUnit())) {
        if (editor::TEditChild* bodyEditor = children_->OpenUntitled())
            bodyEditor->InsertAtCaret(*body);
    }
}

void TMainForm::OptionsMenuClick()
{
    // The dialog works on copies. The reformat and compiler values it returns are taken over
    // before accepted is tested, so they are kept however it closes; the editor settings change
    // only on acceptance.
    const optdlg::TOptions::Result edited = options_->Edit({settings_, reformatChoices_, compilerOptions_});
    reformatChoices_ = edited.values.reformat;
    compilerOptions_ = edited.values.compiler;
    if (!edited.accepted)
        return;
    settings_ = edited.values.editor;
    // Open editors are given the font only if one was chosen in the dialog. settings_ is assigned
    // first because the loop reads the new font from it.
    if (options_->FontChosen()) {
        for (editor::TEditChild* child : children_->Editors())
            child->SetFont(settings_.font);
    }
    // Clears the record of the last build, as SetProject does, so that BuildFactsOf no longer
    // reports the active editor's program as the last one built under the earlier options.
    tools_->LastBuiltId = 0;
}

void TMainForm::TileMenuClick() { children_->Tile(errorsWindow_); }

void TMainForm::CascadeMenuClick() { children_->Cascade(errorsWindow_); }

void TMainForm::ArrangeAllMenuClick() { children_->ArrangeAll(); }

void TMainForm::ErrorsMenuClick()
{
    if (!errorsWindow_)
        return;
    // Shown before it is activated, as it may be hidden. CompileEnded also comes through here when
    // a tool run's messages are to be shown.
    errorsWindow_->show();
    mdiArea_->setActiveSubWindow(errorsWindow_);
}

void TMainForm::HelpIndexMenuClick() { platform::ShowHelpContents(this); }

void TMainForm::HelpAboutMenuClick()
{
    // exec holds this handler until the dialog is closed.
    if (about_)
        about_->exec();
}

void TMainForm::AddToMRU(const QString& name) { children_->AddToMRU(name); }

QString TMainForm::MostRecentFile() const { return QString::fromStdString(children_->Recent().At(0)); }

// An editor is retitled when Save As gives it another file.
void TMainForm::RetitleWindowItem(QAction* item, const QString& caption)
{
    children_->RetitleWindowItem(item, caption);
    // The editor may now stand for another file, so the watch is brought up to date after the
    // entry.
    WatchEditorsFiles();
}

void TMainForm::RemoveFromWindowMenu(QAction* item) { children_->RemoveFromWindowMenu(item); }

void TMainForm::CloseChild() { children_->CloseChild(); }

}  // namespace idemain

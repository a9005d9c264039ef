// The Run menu's commands (Build Program, Compile File, Full Rebuild, Run
// Program, Halt Program, Next and Previous message) and what tool runs and
// program runs show in the main window: the listed messages, their marks in
// the editors and their counts in the status bar. The command rules decide,
// the build plan says what runs; a tool run itself is the tool runner's, a
// program run the run state's.
#include <QApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTextDocument>

#include "Editor/edit_child.h"
#include "ErrList/errors_window.h"
#include "IDEmain/child_windows.h"
#include "IDEmain/main_form.h"
#include "IDEmain/message_places.h"
#include "IDEmain/project_query.h"
#include "adatools/unit_filename.h"
#include "gnat/message_walk.h"
#include "gnat/project_plan.h"
#include "platform/message_dlg.h"

namespace idemain {
namespace {

const QString kThereAreErrors = QStringLiteral("There are errors");

void ShowError(const QString& text) { platform::MessageDlg(text, platform::MsgKind::Error, platform::mbOK); }
void ShowInformation(const QString& text)
{
    platform::MessageDlg(text, platform::MsgKind::Information, platform::mbOK);
}

// Note: the document's own flag, not NeedsSaving, which would warn about
// the file name a second time before Save warns about it.
bool IsModified(const editor::TEditChild& child) { return child.Edit->document()->isModified(); }

// What the text of child declares, as far as building a program cares.
adatools::UnitKind UnitOf(const editor::TEditChild& child)
{
    adatools::Lexer lexer;
    return adatools::GetUnitKind(lexer, child.ToolText());
}

}  // namespace

WindowState TMainForm::CommandState() const
{
    return {ActiveEditor() != nullptr, tools_->Compiling, run_->IsRunning(), buildsHeldByRun_};
}

// Note: a project is always handed to its build tool, which knows what is
// up to date in it; no editor stands for it.
BuildFacts TMainForm::BuildFactsOf(const editor::TEditChild& child, bool saved) const
{
    const bool lastBuilt = !project_ && tools_->LastBuiltId == child.ChildId();
    return {saved, lastBuilt, compilerOptions_.Recompile, tools_->CompileFailed};
}

// Note: what gprls said holds until the project file changes. It is kept
// only once gprls answers, which it does once the project's object folder
// is made.
gnat::ProjectBuild TMainForm::OpenProjectBuild(bool askFolders)
{
    gnat::ProjectBuild project{*project_, gnat::ProjectFileOf(*project_), {}};
    const QDateTime stamp = QFileInfo(QString::fromStdString(project.projectFile)).lastModified();
    if (projectFolders_ && projectFolders_->stamp != stamp)
        projectFolders_.reset();
    if (askFolders && !projectFolders_) {
        gnat::ProjectFolders folders = WaitForProjectFolders(project);
        if (!folders.sources.empty())
            projectFolders_ = KnownFolders{stamp, std::move(folders)};
    }
    if (projectFolders_)
        project.folders = projectFolders_->folders;
    return project;
}

bool TMainForm::IsOpen(const QPointer<editor::TEditChild>& child) const
{
    return child && children_->Editors().contains(child.data());
}

// Note: Compile File needs the project's source folders to tell whether
// the file is one of its sources; a build finds them in its own messages.
std::optional<gnat::BuildPlan> TMainForm::PlanFor(gnat::BuildCommand command, const editor::TEditChild& child)
{
    const std::string file = child.FileName().toStdString();
    const gnat::PlanResult plan =
        project_ ? gnat::ProjectPlan(command, OpenProjectBuild(command == gnat::BuildCommand::Compile), file,
                                     UnitOf(child), compilerOptions_)
                 : gnat::SingleFilePlan(command, file, UnitOf(child), compilerOptions_);
    if (const auto* refusal = std::get_if<gnat::PlanRefusal>(&plan)) {
        ShowError(QString::fromStdString(refusal->message));
        return std::nullopt;
    }
    return std::get<gnat::BuildPlan>(plan);
}

// Note: the user may close child while its tool runs (the window keeps
// working); it is not touched after the run then, and its build is not
// recorded. A closed editor leaves the area's list at once, though it is
// deleted only once the command has returned. The cross-references of the
// program are read as soon as the run is over, while what follows shows.
void TMainForm::StartBuild(const QPointer<editor::TEditChild>& child, gnat::BuildCommand command,
                           std::function<void()> then)
{
    const bool makesProgram = command != gnat::BuildCommand::Compile;
    if (makesProgram)
        tools_->LastBuiltId = 0;
    const std::optional<gnat::BuildPlan> plan = PlanFor(command, *child);
    if (!plan)
        return;
    const int childId = child->ChildId();
    tools_->Compile(*plan, [this, child, childId, makesProgram, then = std::move(then)] {
        if (CloseAfterRun())
            return;
        if (makesProgram && !tools_->CompileFailed && IsOpen(child))
            tools_->LastBuiltId = childId;
        // The next build's rebuild guard needs the folders this one made,
        // before a save that follows at once: gprls is waited for, once
        // for each version of the project file.
        if (project_)
            OpenProjectBuild(true);
        if (IsOpen(child))
            ReadCrossReferences(*child);
        if (then)
            then();
    });
}

// Note: a build that leaves lines (warnings only, say) still runs the
// program; one that failed, a failed Save All, or a failed tool run of any
// command since the editor was built, does not.
void TMainForm::RunProgramMenuClick()
{
    const QPointer<editor::TEditChild> child = ActiveEditor();
    if (!child)
        return;
    const bool saved = SaveAll();
    if (!child)
        return;
    switch (DecideRun(BuildFactsOf(*child, saved))) {
    case RunStep::Stop:
        return;
    case RunStep::RunProgram:
        StartProgram(*child);
        return;
    case RunStep::BuildFirst:
        break;
    }
    StartBuild(child, gnat::BuildCommand::Build, [this, child] {
        const bool recorded = IsOpen(child) && tools_->LastBuiltId == child->ChildId();
        const AfterBuild after = DecideAfterBuild(tools_->CompileFailed, !tools_->ErrorLines.empty(), recorded);
        if (after.sayThereAreErrors)
            ShowInformation(kThereAreErrors);
        if (after.runProgram && IsOpen(child))
            StartProgram(*child);
    });
}

void TMainForm::StartProgram(const editor::TEditChild& child)
{
    if (project_) {
        StartProjectMain(child.FileName());
        return;
    }
    if (const std::optional<gnat::BuildPlan> plan = PlanFor(gnat::BuildCommand::Build, child))
        RunProgram(QString::fromStdString(plan->program));
}

void TMainForm::RunProgram(const QString& program)
{
    const QString failure = run_->Run(program);
    if (!failure.isEmpty()) {
        ShowError(failure);
        return;
    }
    buildsHeldByRun_ = true;
    UpdateCaption();
    UpdateCommands();
}

// The run state ends the program and the launcher, and reports it with
// Ended, which RunEnded receives, as it does the launcher's own end.
void TMainForm::HaltProgramMenuClick() { run_->Halt(); }

void TMainForm::RunEnded()
{
    buildsHeldByRun_ = false;
    UpdateCaption();
    UpdateCommands();
}

// Note: a file that could not be written (its error box said why) stops the
// build, rather than building the text that is still on the disk.
void TMainForm::BuildProgramMenuClick()
{
    const QPointer<editor::TEditChild> child = ActiveEditor();
    if (!child)
        return;
    const bool saved = SaveAll();
    if (!child || DecideBuild(BuildFactsOf(*child, saved)) != BuildStep::RunTool)
        return;
    StartBuild(child, gnat::BuildCommand::Build, [this] {
        ShowInformation(tools_->CompileFailed ? kThereAreErrors : QStringLiteral("Program built successfully"));
    });
}

// Note: an untitled editor with nothing to save names no file, so nothing
// is compiled and nothing shown, as when its save is cancelled.
void TMainForm::CompileFileMenuClick()
{
    const QPointer<editor::TEditChild> child = ActiveEditor();
    if (!child)
        return;
    if (IsModified(*child))
        child->SaveMenuClick();
    if (!child || IsModified(*child) || child->FileName().isEmpty())
        return;
    StartBuild(child, gnat::BuildCommand::Compile, [this] {
        ShowInformation(tools_->CompileFailed ? kThereAreErrors : QStringLiteral("Compilation completed successfully"));
    });
}

void TMainForm::FullRebuildMenuClick()
{
    if (editor::TEditChild* child = ActiveEditor())
        StartBuild(child, gnat::BuildCommand::Rebuild, {});
}

// Note: the counts are of the lines given, even when the window could not
// list them for want of memory: they are what the build left.
void TMainForm::ShowErrorLines(const gnat::OutputLines& lines, const QString& messageDir)
{
    if (errorsWindow_) {
        errorsWindow_->SetLines(lines, messageDir);
        walkedList_ = errorsWindow_;
    }
    places_->SetLines(lines, messageDir, children_->Editors());
    messageCounts_->setText(lines.empty() ? QString()
                                          : QString::fromStdString(gnat::CountsText(gnat::CountMessages(lines))));
    update();
}

QString TMainForm::MessageCountsText() const { return messageCounts_->text(); }

void TMainForm::NextMessageMenuClick()
{
    if (walkedList_)
        walkedList_->GoToMessage(gnat::Direction::Forward);
}

void TMainForm::PreviousMessageMenuClick()
{
    if (walkedList_)
        walkedList_->GoToMessage(gnat::Direction::Back);
}

void TMainForm::UpdateCaption()
{
    QString caption = QApplication::applicationName();
    if (project_)
        caption += QStringLiteral(" - ") + QString::fromStdString(gnat::ProjectTitle(*project_));
    setWindowTitle(caption + QString::fromStdString(CaptionSuffix(CommandState())));
}

void TMainForm::CompileStarted()
{
    UpdateCaption();
    UpdateCommands();
}

// Note: a refused close no longer holds once the run is over, so its
// reason leaves the status bar; a close that waits for the run says so
// until it is carried out.
void TMainForm::CompileEnded(bool showErrors)
{
    if (!closeAfterRun_)
        statusBar()->clearMessage();
    buildsHeldByRun_ = false;
    UpdateCaption();
    if (showErrors)
        ErrorsMenuClick();
    UpdateCommands();
    update();
}

void TMainForm::CloseWhenIdle()
{
    if (!tools_->Compiling) {
        close();
        return;
    }
    closeAfterRun_ = true;
    statusBar()->showMessage(QStringLiteral("Kestrix closes when the compiler has finished"));
}

bool TMainForm::CloseAfterRun()
{
    if (!closeAfterRun_ || tools_->Compiling)
        return false;
    closeAfterRun_ = false;
    statusBar()->clearMessage();
    close();
    return true;
}

}  // namespace idemain

// The Run menu's commands (Build Program, Compile File, Full Rebuild, Run
// Program, Halt Program, Next and Previous message) and what tool runs and program runs show in the
// main window, and the Error messages window's jumps to the place a message
// names (through the source jump). A tool run itself is the build state's, a program run the run
// state's.
#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QTextDocument>

#include "Editor/edit_child.h"
#include "ErrList/errors_window.h"
#include "IDEmain/child_windows.h"
#include "IDEmain/main_form.h"
#include "IDEmain/message_places.h"
#include "OptDlg/options_dialog.h"
#include "gnat/compile_flags.h"
#include "gnat/message_walk.h"
#include "gnat/tool_command.h"
#include "platform/message_dlg.h"

namespace idemain {
namespace {

const QString kOnlyBodies = QStringLiteral("Only body units (.adb files) can be built as programs");
const QString kThereAreErrors = QStringLiteral("There are errors");

void ShowError(const QString& text) { platform::MessageDlg(text, platform::MsgKind::Error, platform::mbOK); }
void ShowInformation(const QString& text)
{
    platform::MessageDlg(text, platform::MsgKind::Information, platform::mbOK);
}

bool IsBody(const editor::TEditChild& child) { return gnat::IsBodyFileName(child.FileName().toStdString()); }

// Note: the document's own flag, not NeedsSaving, which would warn about
// the file name a second time before Save warns about it.
bool IsModified(const editor::TEditChild& child) { return child.Edit->document()->isModified(); }

}  // namespace

// Note: a build that leaves lines (warnings only, say) still runs the
// program; one that failed, or a failed tool run of any command since the
// editor was built, does not.
void TMainForm::RunProgramMenuClick()
{
    const QPointer<editor::TEditChild> child = ActiveEditor();
    if (!child)
        return;
    if (Build() && !build_->ErrorLines.empty())
        ShowInformation(kThereAreErrors);
    if (!child || build_->CompileFailed || build_->LastBuiltId != child->ChildId())
        return;
    const QString failure = run_->Run(child->FileName());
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

// The Options dialog's controls are read as they stand now.
QString TMainForm::CompileFlags() const
{
    return QString::fromStdString(gnat::CompileFlags(options_->CurrentCompilerOptions()));
}

// Note: the user may close child while its tool runs (the window keeps
// working); it is not touched after the run then, and its build is not
// recorded. A closed editor leaves the area's list at once, though it is
// deleted only once the command has returned.
void TMainForm::CompileEditor(const QPointer<editor::TEditChild>& child, const QString& tool, bool recordBuild)
{
    const int childId = child->ChildId();
    build_->Compile(tool + CompileFlags(), child->FileName());
    const bool stillOpen = child && children_->Editors().contains(child.data());
    if (recordBuild && !build_->CompileFailed && stillOpen)
        build_->LastBuiltId = childId;
}

// Note: a file that could not be written (its error box said why) stops the
// build, rather than building the text that is still on the disk.
bool TMainForm::Build()
{
    const QPointer<editor::TEditChild> child = ActiveEditor();
    if (!child || !SaveAll())
        return false;
    if (build_->LastBuiltId == child->ChildId() && !options_->CurrentCompilerOptions().Recompile)
        return false;
    build_->LastBuiltId = 0;
    if (!IsBody(*child)) {
        ShowError(kOnlyBodies);
        return false;
    }
    CompileEditor(child, QStringLiteral("gnatmake "), true);
    return true;
}

void TMainForm::BuildProgramMenuClick()
{
    if (Build())
        ShowInformation(build_->CompileFailed ? kThereAreErrors : QStringLiteral("Program built successfully"));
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
    if (IsModified(*child) || child->FileName().isEmpty())
        return;
    const std::string_view tool = gnat::CompileFileTool(child->FileName().toStdString());
    CompileEditor(child, QString::fromUtf8(tool.data(), qsizetype(tool.size())), false);
    ShowInformation(build_->CompileFailed ? kThereAreErrors : QStringLiteral("Compilation completed successfully"));
}

void TMainForm::FullRebuildMenuClick()
{
    const QPointer<editor::TEditChild> child = ActiveEditor();
    if (!child)
        return;
    build_->LastBuiltId = 0;
    if (!IsBody(*child)) {
        ShowError(kOnlyBodies);
        return;
    }
    CompileEditor(child, QStringLiteral("gnatmake -f "), true);
}

// Note: the counts are of the lines given, even when the window could not
// list them for want of memory: they are what the build left.
void TMainForm::ShowErrorLines(const gnat::OutputLines& lines, const QString& buildDir)
{
    if (errorsWindow_)
        errorsWindow_->SetLines(lines, buildDir);
    places_->SetLines(lines, buildDir, children_->Editors());
    messageCounts_->setText(lines.empty() ? QString()
                                          : QString::fromStdString(gnat::CountsText(gnat::CountMessages(lines))));
    update();
}

QString TMainForm::MessageCountsText() const { return messageCounts_->text(); }

void TMainForm::NextMessageMenuClick()
{
    if (errorsWindow_)
        errorsWindow_->GoToMessage(gnat::Direction::Forward);
}

void TMainForm::PreviousMessageMenuClick()
{
    if (errorsWindow_)
        errorsWindow_->GoToMessage(gnat::Direction::Back);
}

// Note: a tool run during a program run (Full Rebuild) leaves the caption
// saying the program runs when the tool ends.
void TMainForm::UpdateCaption()
{
    QString caption = QApplication::applicationName();
    if (build_->Compiling)
        caption += QStringLiteral(" - [Compiling]");
    else if (run_->IsRunning())
        caption += QStringLiteral(" - [Running]");
    setWindowTitle(caption);
}

void TMainForm::CompileStarted()
{
    UpdateCaption();
    UpdateCommands();
}

void TMainForm::CompileEnded(bool showErrors)
{
    buildsHeldByRun_ = false;
    UpdateCaption();
    if (showErrors)
        ErrorsMenuClick();
    UpdateCommands();
    update();
}

}  // namespace idemain

#include "IDEmain/tool_runner.h"

#include <cerrno>
#include <cstring>

#include "gnat/output_filter.h"
#include "gnat/project_output.h"
#include "gnat/project_plan.h"
#include "platform/busy_cursor.h"
#include "platform/message_dlg.h"
#include "runs/tool_run.h"

namespace idemain {
namespace {

void ShowError(const QString& text) { platform::MessageDlg(text, platform::MsgKind::Error, platform::mbOK); }

QStringList ToQStrings(const std::vector<std::string>& words)
{
    QStringList list;
    for (const std::string& word : words)
        list << QString::fromStdString(word);
    return list;
}

// A tool that is not found is "Compiler not found" (a project tool names
// itself and its package) and any other failure of the tool's start gives
// the system's code; a working folder that cannot be entered says so,
// whatever its code.
QString StartFailureMessage(const platform::StartFailure& failure, const QString& folder, const std::string& tool)
{
    if (failure.cause == platform::StartFailure::Cause::Folder)
        return QStringLiteral("Couldn't start compiler in \"%1\": %2")
            .arg(folder, QString::fromLocal8Bit(std::strerror(failure.code)));
    if (failure.code == ENOENT)
        return QString::fromStdString(gnat::ToolNotFoundMessage(tool));
    return QStringLiteral("Couldn't start compiler: error %1").arg(failure.code);
}

QStringList KeptLines(const QByteArray& log, gnat::OutputFilter filter)
{
    const auto isProgress =
        filter == gnat::OutputFilter::Project ? gnat::IsProjectProgressLine : gnat::IsProgressLine;
    QStringList lines;
    const std::string_view text(log.constData(), static_cast<std::size_t>(log.size()));
    for (const std::string& line : gnat::KeptOutputLines(text, isProgress))
        lines << QString::fromLocal8Bit(line);
    return lines;
}

void Call(const std::function<void()>& then)
{
    if (then)
        then();
}

}  // namespace

ToolRunner::ToolRunner(ToolRunHost& host, QString errorLogName) : ErrorLogName(std::move(errorLogName)), host_(host) {}

ToolRunner::~ToolRunner() = default;

// Note: a second run can be asked for while this one is under way (the
// window keeps working); it replaces BuildDir and CompileFailed and is
// refused as the log is this run's. The run under way keeps its own
// folder for its lines.
void ToolRunner::Compile(const gnat::BuildPlan& plan, std::function<void()> then)
{
    const QString dir = QString::fromStdString(plan.workingDir);
    const QString messageDir = plan.messageDirs.empty() ? dir : QString::fromStdString(plan.messageDirs.front());
    BuildDir = dir;
    CompileFailed = true;

    auto run = std::make_unique<platform::ToolRun>();
    if (Compiling || !run->OpenLog(ErrorLogName)) {
        ShowError(QStringLiteral("Couldn't open error log"));
        Call(then);
        return;
    }
    ErrorLines.clear();
    host_.ShowErrorLines({}, messageDir);
    Compiling = true;
    rebuildGuard_.BeforeRun(plan.workingDir, plan.productDirs, plan.sourceDirs);
    if (const auto failure = run->Start(ToQStrings(plan.command), dir)) {
        ShowError(StartFailureMessage(*failure, dir, plan.command.front()));
        run->CloseLog();
        Compiling = false;
        Call(then);
        return;
    }
    run_ = std::move(run);
    connect(run_.get(), &platform::ToolRun::Finished, this, &ToolRunner::OnFinished);
    messageDir_ = messageDir;
    filter_ = plan.filter;
    then_ = std::move(then);
    hourglass_ = std::make_unique<platform::BusyCursor>();
    host_.CompileStarted();
}

// Note: the finished run is deleted once its signal has returned, as its
// process handle is still reporting the end.
void ToolRunner::OnFinished(int exitCode)
{
    platform::ToolRun* run = run_.release();
    const QByteArray log = run->ReadLog();
    run->CloseLog();
    run->deleteLater();
    CompileExitCode = exitCode;
    CompileFailed = exitCode != 0;
    ErrorLines = KeptLines(log, filter_);
    host_.ShowErrorLines(ErrorLines, messageDir_);
    if (CompileFailed && ErrorLines.isEmpty()) {
        ShowError(exitCode == -1 ? QStringLiteral("Compilation abandoned")
                                 : QStringLiteral("Compilation failed: compiler exit code = %1").arg(exitCode));
    }
    hourglass_.reset();
    // Note: the run is over before the host decides which commands are
    // enabled, so that it enables the ones a run disables.
    Compiling = false;
    host_.CompileEnded(!ErrorLines.isEmpty());
    Call(std::exchange(then_, {}));
}

}  // namespace idemain

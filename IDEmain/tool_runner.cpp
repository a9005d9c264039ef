#include "IDEmain/tool_runner.h"

#include <cerrno>
#include <cstring>

#include "gnat/output_filter.h"
#include "gnat/project_output.h"
#include "gnat/project_plan.h"
#include "platform/busy_cursor.h"
#include "platform/memory_guard.h"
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

// The lines of the log that the plan's output filter keeps; none, after a
// message that says so, when they do not fit in memory. Note: they stay
// bytes, which the Error messages window decodes as the editor decodes a file.
std::optional<gnat::OutputLines> ReadKeptLines(const platform::ToolRun& run, gnat::OutputFilter filter)
{
    const auto isProgress = filter == gnat::OutputFilter::Project ? gnat::IsProjectProgressLine : gnat::IsProgressLine;
    std::optional<gnat::OutputLines> kept;
    platform::RunOrReportNoMemory(QStringLiteral("list the compiler's messages"), [&] {
        const QByteArray log = run.ReadLog();
        kept =
            gnat::KeptOutputLines(std::string_view(log.constData(), static_cast<std::size_t>(log.size())), isProgress);
    });
    return kept;
}

}  // namespace

ToolRunner::ToolRunner(ToolRunHost& host, platform::ErrorLog errorLog)
    : ErrorLogName(std::move(errorLog.fileName)), ErrorLogProblem(std::move(errorLog.problem)), host_(host)
{
}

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
        ShowError(ErrorLogProblem.isEmpty() ? QStringLiteral("Couldn't open error log") : ErrorLogProblem);
        return;
    }
    ErrorLines = {};
    host_.ShowErrorLines(ErrorLines, messageDir);
    Compiling = true;
    rebuildGuard_.BeforeRun(plan.workingDir, plan.productDirs, plan.sourceDirs);
    if (const auto failure = run->Start(ToQStrings(plan.command), dir)) {
        ShowError(StartFailureMessage(*failure, dir, plan.command.front()));
        run->CloseLog();
        Compiling = false;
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
    const std::optional<gnat::OutputLines> kept = ReadKeptLines(*run, filter_);
    run->CloseLog();
    run->deleteLater();
    CompileExitCode = exitCode;
    CompileFailed = exitCode != 0;
    ErrorLines = kept.value_or(gnat::OutputLines());
    host_.ShowErrorLines(ErrorLines, messageDir_);
    if (kept && CompileFailed && ErrorLines.empty()) {
        ShowError(exitCode == -1 ? QStringLiteral("Compilation abandoned")
                                 : QStringLiteral("Compilation failed: compiler exit code = %1").arg(exitCode));
    }
    hourglass_.reset();
    // Note: the run is over before the host decides which commands are
    // enabled, so that it enables the ones a run disables.
    Compiling = false;
    host_.CompileEnded(!ErrorLines.empty());
    if (const std::function<void()> then = std::exchange(then_, {}))
        then();
}

}  // namespace idemain

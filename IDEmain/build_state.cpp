#include "IDEmain/build_state.h"

#include <optional>

#include "gnat/output_filter.h"
#include "gnat/tool_command.h"
#include "platform/busy_cursor.h"
#include "platform/memory_guard.h"
#include "platform/message_dlg.h"
#include "runs/tool_run.h"

namespace idemain {
namespace {

constexpr int kNotFound = 2;  // ENOENT

void ShowError(const QString& text) { platform::MessageDlg(text, platform::MsgKind::Error, platform::mbOK); }

QStringList ToolCommand(const QString& command, const std::string& fileName)
{
    QStringList words;
    for (const std::string& word : gnat::ToolArguments(command.toStdString(), fileName))
        words << QString::fromStdString(word);
    return words;
}

QString StartFailureMessage(const platform::StartFailure& failure)
{
    if (failure.code == kNotFound)
        return QStringLiteral("Compiler not found");
    if (failure.code == 0)
        return QStringLiteral("Couldn't start compiler: ") + failure.text;
    return QStringLiteral("Couldn't start compiler: error %1").arg(failure.code);
}

// The lines of the log that the output filter keeps; none, after a message
// that says so, when they do not fit in memory.
std::optional<gnat::OutputLines> ReadKeptLines(const platform::ToolRun& run)
{
    std::optional<gnat::OutputLines> kept;
    platform::RunOrReportNoMemory(QStringLiteral("list the compiler's messages"), [&] {
        const QByteArray log = run.ReadLog();
        kept = gnat::KeptOutputLines(std::string_view(log.constData(), static_cast<std::size_t>(log.size())));
    });
    return kept;
}

}  // namespace

BuildState::BuildState(BuildHost& host, QString errorLogName) : ErrorLogName(std::move(errorLogName)), host_(host) {}

// Note: a second run can begin while this one waits (the window keeps
// working); it replaces BuildDir and fails on the log this run holds. This
// run keeps its own directory for its lines.
void BuildState::Compile(const QString& command, const QString& sourcePath)
{
    const std::string path = sourcePath.toStdString();
    const QString dir = QString::fromStdString(gnat::DirectoryPart(path));
    const QStringList toolCommand = ToolCommand(command, gnat::FilePart(path));
    BuildDir = dir;
    CompileFailed = true;

    platform::ToolRun run;
    if (!run.OpenLog(ErrorLogName)) {
        ShowError(QStringLiteral("Couldn't open error log"));
        return;
    }
    ErrorLines = {};
    host_.ShowErrorLines(ErrorLines, dir);
    Compiling = true;
    rebuildGuard_.BeforeRun(dir.toStdString());
    if (const auto failure = run.Start(toolCommand, dir)) {
        ShowError(StartFailureMessage(*failure));
        run.CloseLog();
        Compiling = false;
        return;
    }

    std::optional<platform::BusyCursor> hourglass;
    hourglass.emplace();
    host_.CompileStarted();
    const int exitCode = run.WaitForExit();
    const std::optional<gnat::OutputLines> kept = ReadKeptLines(run);
    run.CloseLog();
    CompileExitCode = exitCode;
    CompileFailed = exitCode != 0;
    ErrorLines = kept.value_or(gnat::OutputLines());
    host_.ShowErrorLines(ErrorLines, dir);
    if (kept && CompileFailed && ErrorLines.empty()) {
        ShowError(exitCode == -1 ? QStringLiteral("Compilation abandoned")
                                 : QStringLiteral("Compilation failed: compiler exit code = %1").arg(exitCode));
    }
    hourglass.reset();
    // Note: the run is over before the host decides which commands are
    // enabled, so that it enables the ones a run disables.
    Compiling = false;
    host_.CompileEnded(!ErrorLines.empty());
}

}  // namespace idemain

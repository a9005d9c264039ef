#include "IDEmain/build_state.h"

#include <optional>

#include "gnat/output_filter.h"
#include "gnat/tool_command.h"
#include "platform/busy_cursor.h"
#include "platform/message_dlg.h"
#include "runs/tool_run.h"
#include "textfile/text_file.h"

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

// Each line is decoded as the editor decodes a file: UTF-8 when it is valid
// UTF-8, else Latin-1, whatever the locale, so that a message quotes a
// source's text and names its file as the editor shows them.
QStringList KeptLines(const QByteArray& log)
{
    QStringList lines;
    for (const std::string& line : gnat::KeptOutputLines(std::string_view(log.constData(), static_cast<std::size_t>(log.size())))) {
        const QByteArray bytes = QByteArray::fromStdString(line);
        lines << platform::TextFileFormat::Detect(bytes).Decode(bytes);
    }
    return lines;
}

}  // namespace

BuildState::BuildState(BuildHost& host, platform::ErrorLog errorLog)
    : ErrorLogName(std::move(errorLog.fileName)), ErrorLogProblem(std::move(errorLog.problem)), host_(host)
{
}

// Note: a second run can begin while this one waits (the window keeps
// working); it replaces BuildDir and fails on the log this run holds. This
// run keeps its own directory for its lines.
bool BuildState::Compile(const QString& command, const QString& sourcePath)
{
    const std::string path = sourcePath.toStdString();
    const QString dir = QString::fromStdString(gnat::DirectoryPart(path));
    const QStringList toolCommand = ToolCommand(command, gnat::FilePart(path));
    BuildDir = dir;
    CompileFailed = true;

    platform::ToolRun run;
    if (!run.OpenLog(ErrorLogName)) {
        ShowError(ErrorLogProblem.isEmpty() ? QStringLiteral("Couldn't open error log") : ErrorLogProblem);
        return false;
    }
    ErrorLines.clear();
    host_.ShowErrorLines({}, dir);
    Compiling = true;
    rebuildGuard_.BeforeRun(dir.toStdString());
    if (const auto failure = run.Start(toolCommand, dir)) {
        ShowError(StartFailureMessage(*failure));
        run.CloseLog();
        Compiling = false;
        return false;
    }

    std::optional<platform::BusyCursor> hourglass;
    hourglass.emplace();
    host_.CompileStarted();
    const int exitCode = run.WaitForExit();
    const QByteArray log = run.ReadLog();
    run.CloseLog();
    CompileExitCode = exitCode;
    CompileFailed = exitCode != 0;
    ErrorLines = KeptLines(log);
    host_.ShowErrorLines(ErrorLines, dir);
    if (CompileFailed && ErrorLines.isEmpty()) {
        ShowError(exitCode == -1 ? QStringLiteral("Compilation abandoned")
                                 : QStringLiteral("Compilation failed: compiler exit code = %1").arg(exitCode));
    }
    hourglass.reset();
    // Note: the run is over before the host decides which commands are
    // enabled, so that it enables the ones a run disables.
    Compiling = false;
    host_.CompileEnded(!ErrorLines.isEmpty());
    return true;
}

}  // namespace idemain

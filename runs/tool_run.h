// One run of a command-line tool, its standard output and standard error
// both written into a log file, in the order the tool writes them.
#pragma once

#include <optional>

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace platform {

// Why a tool did not start: the system's error code (2 when the tool is not
// found on PATH), or 0 when the system gave none we know, with its text.
struct StartFailure {
    int code = 0;
    QString text;
};

class ToolRun {
public:
    ToolRun();
    ~ToolRun();
    ToolRun(const ToolRun&) = delete;
    ToolRun& operator=(const ToolRun&) = delete;

    // Opens the log logName for this run alone and empties it. False when it
    // cannot be opened, or when another run holds it (it is locked until
    // CloseLog), which leaves the other run's log as it is.
    bool OpenLog(const QString& logName);

    // Starts command (the program, looked up on PATH, then its arguments;
    // no shell) in workingDirectory, with no standard input and its output
    // into the log. Nothing when it runs.
    std::optional<StartFailure> Start(const QStringList& command, const QString& workingDirectory);

    // Waits for the started tool to end, while the event loop keeps serving
    // events; nothing spins. Returns its exit code, -1 when a signal ended it.
    int WaitForExit();

    // All that the log holds, read back after the tool ended.
    QByteArray ReadLog() const;
    void CloseLog();

private:
    int logFd_ = -1;
    QString logName_;
    QProcess process_;
};

}  // namespace platform

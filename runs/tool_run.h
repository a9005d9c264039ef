// One run of a command-line tool, its standard output and standard error
// both written into a log file, in the order the tool writes them. The run
// reports its end with a signal; nothing waits for it.
#pragma once

#include <memory>
#include <optional>

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>

namespace platform {

class ProcessEnd;

// Why a tool did not start: the system's error code, and whether it came
// from the tool itself (2 when it is not found on PATH) or from its
// working folder (which could not be entered).
struct StartFailure {
    enum class Cause { Tool, Folder };
    Cause cause = Cause::Tool;
    int code = 0;
};

class ToolRun : public QObject {
    Q_OBJECT

public:
    ToolRun();
    // A tool still running is killed and reaped: no tool outlives its run.
    ~ToolRun() override;

    // Opens the log logName for this run alone and empties it. False when it
    // cannot be opened, or when another run holds it (it is locked until
    // CloseLog), which leaves the other run's log as it is.
    bool OpenLog(const QString& logName);

    // Starts command (the program, looked up on PATH, then its arguments;
    // no shell) in workingDirectory, with no standard input and its output
    // into the log. Nothing when it runs; Finished follows once it ends.
    std::optional<StartFailure> Start(const QStringList& command, const QString& workingDirectory);

    bool IsRunning() const;

    // All that the log holds, read back after the tool ended.
    QByteArray ReadLog() const;
    void CloseLog();

signals:
    // The tool has ended: its exit code, -1 when a signal ended it.
    void Finished(int exitCode);

private:
    int logFd_ = -1;
    std::unique_ptr<ProcessEnd> end_;
};

}  // namespace platform

// The runs of the GNAT tools: a build plan's tool is started, its output
// goes into the error log, and the lines that survive the output filter
// become ErrorLines. Nothing waits for the tool: its end comes as a signal,
// and the runner then tells its host and calls what the command that
// started the run does next. The main window owns one, shows what it
// reports through ToolRunHost, and keeps in it what it knows of the
// program last built.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <QObject>
#include <QString>
#include <QStringList>

#include "gnat/build_plan.h"
#include "gnat/output_lines.h"
#include "gnat/rebuild_guard.h"
#include "runs/temp_file.h"

namespace platform {
class BusyCursor;
class ToolRun;
}  // namespace platform

namespace idemain {

// What a run asks of the window that shows it.
class ToolRunHost {
public:
    // The Error messages window's list becomes lines, the output of a run
    // whose file names are read in messageDir; it is emptied, with an empty
    // list, when a run begins.
    virtual void ShowErrorLines(const gnat::OutputLines& lines, const QString& messageDir) = 0;
    // The tool runs: the caption says so, and Run Program, Build Program and
    // Compile File are disabled.
    virtual void CompileStarted() = 0;
    // The tool has ended and Compiling is clear: the caption is the title
    // alone again; when showErrors is set the Error messages window comes to
    // the front, and only then are those commands enabled again.
    virtual void CompileEnded(bool showErrors) = 0;

protected:
    ~ToolRunHost() = default;
};

class ToolRunner : public QObject {
    Q_OBJECT

public:
    ToolRunner(ToolRunHost& host, platform::ErrorLog errorLog);
    // A tool still running is killed: no tool outlives kestrix.
    ~ToolRunner() override;

    // Starts the tool of plan, with no shell, in its working folder, and
    // returns at once. then is called once the run is over: after the
    // tool's end, its lines shown and the host told. A run that could not
    // begin calls nothing: its error box has said why (a run under way
    // holds the log: "Couldn't open error log"), and no second box follows.
    void Compile(const gnat::BuildPlan& plan, std::function<void()> then = {});

    QString ErrorLogName;
    QString ErrorLogProblem;  // why no log could be made at start-up, or ""
    gnat::OutputLines ErrorLines;  // the last run's output lines kept by the filter, as bytes
    bool Compiling = false;
    bool CompileFailed = false;  // the last run did not start or did not exit with 0
    int CompileExitCode = 0;     // of the last run that started; -1 when a signal ended it
    QString BuildDir;            // the last run's working folder, ending in "/"
    int LastBuiltId = 0;         // ChildId of the editor last built without failure; 0 for none

private:
    void OnFinished(int exitCode);

    ToolRunHost& host_;
    gnat::RebuildGuard rebuildGuard_;
    std::unique_ptr<platform::ToolRun> run_;  // the run under way
    std::unique_ptr<platform::BusyCursor> hourglass_;
    QString messageDir_;
    gnat::OutputFilter filter_ = gnat::OutputFilter::Gnatmake;
    std::function<void()> then_;
};

}  // namespace idemain

// The state of the GNAT tool runs and the run itself: the tool is started
// on one source file, its output goes into the error log, and the lines
// that survive the output filter become ErrorLines. The main window owns
// one, shows what it reports through BuildHost, and keeps in it what it
// knows of the program last built.
#pragma once

#include <QString>

#include "gnat/output_lines.h"
#include "gnat/rebuild_guard.h"

namespace idemain {

// What a run asks of the window that shows it.
class BuildHost {
public:
    // The Error messages window's list becomes lines, the output of a run in
    // buildDir; it is emptied, with an empty list, when a run begins.
    virtual void ShowErrorLines(const gnat::OutputLines& lines, const QString& buildDir) = 0;
    // The tool runs: the caption says so, and Run Program, Build Program and
    // Compile File are disabled.
    virtual void CompileStarted() = 0;
    // The tool has ended and Compiling is clear: the caption is the title
    // alone again; when showErrors is set the Error messages window comes to
    // the front, and only then are those commands enabled exactly when an
    // editor is the active child.
    virtual void CompileEnded(bool showErrors) = 0;

protected:
    ~BuildHost() = default;
};

class BuildState {
public:
    BuildState(BuildHost& host, QString errorLogName);

    // Runs the tool of command (the tool and its switches, split on blanks)
    // on sourcePath, a full file name, in the file's directory, and returns
    // when the tool has ended; events are served meanwhile. The file name
    // is one argument, as it is on disk. Failures are told in error boxes.
    void Compile(const QString& command, const QString& sourcePath);

    QString ErrorLogName;
    gnat::OutputLines ErrorLines;  // the last run's output lines kept by the filter, as bytes
    bool Compiling = false;
    bool CompileFailed = false;  // the last run did not start or did not exit with 0
    int CompileExitCode = 0;     // of the last run that started; -1 when a signal ended it
    QString BuildDir;            // the last run's source directory, ending in "/"
    int LastBuiltId = 0;         // ChildId of the editor last built without failure; 0 for none

private:
    BuildHost& host_;
    gnat::RebuildGuard rebuildGuard_;
};

}  // namespace idemain

// The state of compiler runs and of a running program, held by the main
// window and kept private to it.
#pragma once

#include <QString>
#include <QStringList>

class QProcess;

namespace idemain {

struct BuildRunState {
    QString ErrorLogName;     // full name of the temporary error log
    QStringList ErrorLines;   // the compiler's output lines kept after filtering
    bool Compiling = false;   // a compiler run is under way
    bool CompileFailed = false;
    int CompileExitCode = 0;
    QString BuildDir;         // directory of the file of the last compiler run
    int LastBuiltId = 0;      // ChildId of the editor last built without failure; 0 for none
    QProcess* RunHandle = nullptr;  // the launcher of the running program; null when none runs
};

}  // namespace idemain

// The temporary error log of the compiler runs, in a folder of its own that
// no other user can reach.
#pragma once

#include <QString>

namespace platform {

// The error log made at start-up: its full name, or, when none could be
// made, an empty name and the message that says where and why.
struct ErrorLog {
    QString fileName;
    QString problem;
};

// Makes a private folder "AdaXXXXXX" (mode 0700, a unique name made by
// mkdtemp) in $XDG_RUNTIME_DIR when that is set, else in $TMPDIR, else in
// /tmp, and in it the empty log "errors" (mode 0600). On failure the problem
// reads "Couldn't open error log in FOLDER: REASON".
ErrorLog CreateErrorLog();

// Removes the log named and its private folder; an empty name does nothing.
void RemoveErrorLog(const QString& fileName);

}  // namespace platform

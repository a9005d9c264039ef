// The temporary error log of the compiler runs.
#pragma once

#include <QString>

namespace platform {

// Creates a new empty file "$TMPDIR/AdaXXXXXX" (/tmp when TMPDIR is unset or
// empty) with a unique name and mode 0600, and returns its full name; returns
// an empty string when no such file can be made.
QString CreateErrorLog();

// Deletes the file named when it exists; an empty name does nothing.
void DeleteFileIfExists(const QString& name);

}  // namespace platform

// The hand-over file: conpause writes the pid of the program it started
// there, kestrix's Halt reads it and puts "0" back. It lives beside the
// settings file, as $XDG_CONFIG_HOME/Kestrix/Process.
#pragma once

#include <QString>
#include <sys/types.h>

namespace platform {

// The file's full name, from the environment at each call.
QString HandoverFilePath();

// The pid in the file: decimal text, blanks around it allowed. A missing
// or unreadable file, and any text that is not a positive number a pid
// can be, count as 0.
pid_t ReadHandoverPid(const QString& path);

// Replaces the file with the decimal pid atomically (a temporary file, then
// a rename); false when it cannot be written.
bool WriteHandoverPid(const QString& path, pid_t pid);

}  // namespace platform

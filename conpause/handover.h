// What the launcher tells kestrix: the program's process id in the
// hand-over file, and the run marker in the program's environment.
#pragma once

#include <string>
#include <sys/types.h>

namespace conpause {

// $XDG_CONFIG_HOME/Kestrix/Process, with ~/.config when XDG_CONFIG_HOME is
// unset or not absolute: the directory of kestrix's settings file.
std::string HandoverFilePath();

// Replaces the hand-over file with the decimal pid, through a temporary
// file and a rename, so a reader finds the old text or the new one whole.
// Creates the directory when missing. A failure is not reported: kestrix
// then finds the previous value, which its Halt checks before use.
void WriteHandoverPid(pid_t pid);

// "<pid>:<start time>" of this process, the start time in clock ticks
// after boot as /proc/<pid>/stat gives it: unique for the whole uptime,
// where a pid alone is reused.
std::string OwnRunMarker();

// The environment variable that carries the marker to the program.
inline constexpr const char* kRunMarkerVariable = "KESTRIX_RUN_ID";

}  // namespace conpause

// Telling the program of a run from any other process with the same pid.
// conpause puts KESTRIX_RUN_ID=<its pid>:<its start time> into the
// environment of the program it starts; pids are reused, but a pid together
// with its start time (clock ticks after boot) is not.
#pragma once

#include <string>
#include <sys/types.h>

namespace platform {

// The marker the launcher with this pid gives its program; empty when
// /proc/<launcher>/stat cannot be read.
std::string RunMarkerOf(pid_t launcher);

// True when the process pid has KESTRIX_RUN_ID=marker in the environment it
// was started with (/proc/<pid>/environ). An empty marker matches nothing.
bool ProcessCarriesMarker(pid_t pid, const std::string& marker);

}  // namespace platform

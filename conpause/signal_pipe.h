// Signals turned into bytes on a pipe, so that one poll() waits for a
// signal, the program's end and input together without a race.
#pragma once

#include <vector>

namespace conpause {

// Installs handlers for SIGCHLD, SIGTERM, SIGHUP and SIGINT that write the
// signal's number to the pipe. Both ends are close-on-exec and non-blocking.
void InstallSignalPipe();

// The end to poll for reading.
int SignalPipeFd();

// The signals that arrived since the last call, oldest first.
std::vector<int> TakeSignals();

// True for the signals that ask the launcher to stop (all but SIGCHLD).
bool IsStopRequest(int signal);

// Ends the launcher as the stop signal given would have done by default,
// so that its parent sees the signal as the cause.
[[noreturn]] void DieBy(int signal);

}  // namespace conpause

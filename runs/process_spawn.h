// Starting a child process with posix_spawn: no shell, no descriptor of
// kestrix's but the ones asked for, the signals a new program expects, and
// the system's own error code when it cannot start.
#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

namespace platform {

struct SpawnRequest {
    std::vector<std::string> argv;  // the program first; not empty
    bool searchPath = false;        // look the program up on PATH, as a shell would
    std::string directory;          // the working folder; empty keeps kestrix's
    int outputFd = -1;              // standard output and error both, in the order written; -1 keeps kestrix's
    bool newSession = false;        // a session and process group of its own, no controlling terminal
};

// Starts the process, with standard input from /dev/null, an empty signal
// mask and the default actions for the signals kestrix handles or ignores.
// Returns its pid, or -errno when it did not start: the errno of the exec
// (ENOENT for a program not found, EACCES for one not executable) or of the
// change to the working folder.
pid_t SpawnProcess(const SpawnRequest& request);

}  // namespace platform

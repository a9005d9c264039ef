// What /proc/PID/stat tells of a process: its parent, whether it still
// runs, and its start time, which tells it from a later process given the
// same pid.
#pragma once

#include <optional>
#include <sys/types.h>

namespace conpause {

struct ProcessStat {
    pid_t parent = 0;
    bool live = false;                 // neither a zombie nor dead
    unsigned long long startTime = 0;  // clock ticks after boot
};

// The process's entry; nothing when it is gone or its entry is unreadable.
std::optional<ProcessStat> ReadProcessStat(pid_t pid);

}  // namespace conpause

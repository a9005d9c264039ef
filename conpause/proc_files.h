// What the /proc files tell of a process: whether it still runs, its start
// time, which tells it from a later process given the same pid, and its
// children.
#pragma once

#include <optional>
#include <sys/types.h>
#include <vector>

namespace conpause {

struct ProcessStat {
    bool live = false;                 // neither a zombie nor dead
    unsigned long long startTime = 0;  // clock ticks after boot
};

// The process's entry; nothing when it is gone or its entry is unreadable.
std::optional<ProcessStat> ReadProcessStat(pid_t pid);

// The children of every thread of the process, as the kernel lists them
// (/proc/PID/task/TID/children); empty when it is gone, or on a kernel
// built without those lists.
std::vector<pid_t> ChildrenOf(pid_t pid);

}  // namespace conpause

// The processes a launcher holds: every process below it in the process
// tree. As the reaper of its descendants' orphans, the launcher also holds
// a process whose parent has ended, and one that left the program's
// process group or session (setsid), so ending its descendants ends
// everything the program started.
#pragma once

#include <sys/types.h>

namespace conpause {

// Makes the orphans of this process's descendants its children instead of
// init's; where the system offers no such setting, they go to init and
// only those still below are held.
void BecomeSubreaper();

// Ends every live descendant: SIGTERM, and after up to graceMs SIGKILL for
// whatever is left, again until none is left. When group is not 0 (its
// leader still unreaped, so the id cannot be another's), that process
// group is signalled as a whole too, which also reaches a process forked
// while the descendants were being listed. Ended descendants are left for
// the launcher's own end to reap.
void EndDescendants(pid_t group, int graceMs);

}  // namespace conpause

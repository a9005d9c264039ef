// Starting a child process with its start failure known exactly.
#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

namespace conpause {

struct SpawnOptions {
    std::string directory;       // working directory; empty keeps the launcher's
    bool searchPath = false;     // look argv[0] up on PATH (for a terminal command)
    bool ownProcessGroup = false;  // a group of its own, made the terminal's foreground
    const std::vector<std::string>* environment = nullptr;  // null: the launcher's own
};

struct SpawnResult {
    pid_t pid = -1;   // the child, when it started
    int error = 0;    // the errno of the failed chdir or exec, 0 when it started
};

// Starts argv[0] with argv. The result tells apart a program that started
// (its exec succeeded) from one that could not, with the system's error
// code; a child that failed has been reaped already.
SpawnResult Spawn(const std::vector<std::string>& argv, const SpawnOptions& options);

// The exit code a shell would give for a wait status: the program's own
// code, or 128 + the signal that ended it.
int ExitCodeOf(int waitStatus);

// How the program ended, as the console tells it before the prompt:
// "Program exited with code 3", "Program ended by signal 11 (Segmentation
// fault)"; empty for an exit with code 0, which needs no word.
std::string EndingText(int waitStatus);

// Reaps a child that has ended; returns false while it still runs.
bool ReapIfEnded(pid_t pid, int* waitStatus);

// True once the child has ended, without reaping it: while it is a zombie
// its pid, and so its process group's id, cannot be given to another.
bool HasEnded(pid_t pid);

// Waits for the child to end and reaps it; returns its wait status.
int Reap(pid_t pid);

}  // namespace conpause

#include "conpause/descendants.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <optional>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <unordered_set>
#include <vector>

#include "conpause/proc_files.h"

namespace conpause {
namespace {

// How long each round of SIGKILL waits for its processes to be gone; a
// process in an uninterruptible sleep may take a while.
constexpr int kKillWaitMs = 100;
// Rounds of SIGKILL before the launcher gives up on a process that will not
// die (one stuck in the kernel): each round also reaches the children that
// the processes of the round before forked before they died.
constexpr int kKillRounds = 20;

// The pidfd calls through syscall(): the C library's own declarations of
// them are not yet usable from C++ everywhere.
int PidfdOpen(pid_t pid) { return static_cast<int>(::syscall(SYS_pidfd_open, pid, 0)); }
void PidfdSignal(int fd, int signal) { ::syscall(SYS_pidfd_send_signal, fd, signal, nullptr, 0); }

struct ProcessEntry {
    pid_t pid = 0;
    ProcessStat stat;
};

// The live processes below this one, found from parent to child. A zombie
// has no children: they went to the reaper when it ended.
std::vector<ProcessEntry> LiveDescendants()
{
    std::vector<ProcessEntry> found;
    std::unordered_set<pid_t> seen;  // a pid freed and reused meanwhile is walked once
    std::vector<pid_t> parents = {::getpid()};
    while (!parents.empty()) {
        const pid_t parent = parents.back();
        parents.pop_back();
        for (const pid_t child : ChildrenOf(parent)) {
            const std::optional<ProcessStat> stat = ReadProcessStat(child);
            if (!stat || !stat->live || !seen.insert(child).second)
                continue;
            found.push_back({child, *stat});
            parents.push_back(child);
        }
    }
    return found;
}

// Descendants held by pidfds, so that a signal can never reach a later
// process given a pid that has been freed meanwhile.
class HeldProcesses {
public:
    HeldProcesses()
    {
        for (const ProcessEntry& entry : LiveDescendants()) {
            const int fd = PidfdOpen(entry.pid);
            if (fd < 0)
                continue;
            // Read again once held: the same start time means the pidfd
            // holds the process that was listed.
            const std::optional<ProcessStat> now = ReadProcessStat(entry.pid);
            if (now && now->startTime == entry.stat.startTime)
                fds_.push_back({fd, POLLIN, 0});
            else
                ::close(fd);
        }
    }
    ~HeldProcesses()
    {
        for (const pollfd& held : fds_)
            ::close(held.fd);
    }
    HeldProcesses(const HeldProcesses&) = delete;
    HeldProcesses& operator=(const HeldProcesses&) = delete;

    bool Empty() const { return fds_.empty(); }

    void Signal(int signal) const
    {
        for (const pollfd& held : fds_)
            PidfdSignal(held.fd, signal);
    }

    // Waits up to timeoutMs for every held process to end (a pidfd becomes
    // readable then).
    void WaitForEnd(int timeoutMs)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        std::vector<pollfd> waiting = fds_;
        while (!waiting.empty()) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0)
                return;
            const int ready = ::poll(waiting.data(), waiting.size(), static_cast<int>(left.count()));
            if (ready < 0 && errno != EINTR)
                return;
            std::erase_if(waiting, [](const pollfd& held) { return held.revents != 0; });
        }
    }

private:
    std::vector<pollfd> fds_;
};

void SignalGroup(pid_t group, int signal)
{
    if (group > 0)
        ::kill(-group, signal);
}

}  // namespace

void BecomeSubreaper() { ::prctl(PR_SET_CHILD_SUBREAPER, 1); }

void EndDescendants(pid_t group, int graceMs)
{
    SignalGroup(group, SIGTERM);
    {
        HeldProcesses held;
        held.Signal(SIGTERM);
        held.WaitForEnd(graceMs);
    }
    for (int round = 0; round < kKillRounds; ++round) {
        SignalGroup(group, SIGKILL);
        HeldProcesses held;
        if (held.Empty())
            return;
        held.Signal(SIGKILL);
        held.WaitForEnd(kKillWaitMs);
    }
}

}  // namespace conpause

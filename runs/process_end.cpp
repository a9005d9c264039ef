/*
 * Watches one child process until waitpid has collected it. The constructor picks one wake-up
 * source, a pidfd notifier or a repeating timer; either leads to TryReap, as does the blocking
 * loop in WaitFor. TryReap emits Ended on the call that first finds the process gone, and reaped_
 * keeps later calls from waiting on a pid that may be reused.
 */
#include "runs/process_end.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <QTimer>

namespace platform {
namespace {

constexpr int kNoPidfdIntervalMs = 20;

}  // namespace

ProcessEnd::ProcessEnd(pid_t pid, QObject* parent) : QObject(parent), pid_(pid)
{
    pidfd_ = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
    if (pidfd_ >= 0) {
        ::fcntl(pidfd_, F_SETFD, FD_CLOEXEC);
        notifier_ = new QSocketNotifier(pidfd_, QSocketNotifier::Read, this);
        connect(notifier_, &QSocketNotifier::activated, this, &ProcessEnd::TryReap);
    } else {
        timer_ = new QTimer(this);
        connect(timer_, &QTimer::timeout, this, &ProcessEnd::TryReap);
        timer_->start(kNoPidfdIntervalMs);
    }
}

ProcessEnd::~ProcessEnd()
{
    if (pidfd_ >= 0)
        ::close(pidfd_);
}

bool ProcessEnd::WaitFor(std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // Looks before checking the deadline, so a timeout of 0 still reaps a process that has ended.
    while (!TryReap()) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return false;
        pollfd end{pidfd_, POLLIN, 0};
        // Without a pidfd, poll merely sleeps: with 50 ms left it sleeps 20, then TryReap looks
        // again.
        const int wait = pidfd_ >= 0 ? static_cast<int>(left.count()) : std::min(kNoPidfdIntervalMs, int(left.count()));
        ::poll(pidfd_ >= 0 ? &end : nullptr, pidfd_ >= 0 ? 1 : 0, wait);
    }
    return true;
}

bool ProcessEnd::TryReap()
{
    if (reaped_)
        return true;
    int status = 0;
    pid_t got;
    do
        got = ::waitpid(pid_, &status, WNOHANG);
    while (got < 0 && errno == EINTR);
    if (got == 0)
        return false;
    reaped_ = true;  // ended and reaped, or no longer a child of ours
    // Note: a status that no one can tell any more counts as an end by a
    // signal, never as a success.
    if (got < 0)
        status = SIGKILL;
    // The pidfd of an ended process stays readable, so an enabled notifier would keep firing.
    if (notifier_)
        notifier_->setEnabled(false);
    if (timer_)
        timer_->stop();
    // Emitted after reaped_ is set, because RunState's handler asks Reaped().
    emit Ended(status);
    return true;
}

int ExitCodeOf(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : -1; }

}  // namespace platform

// The end of a child process of ours, noticed in the event loop through a
// pidfd (no timer, no thread) and reaped there. On a kernel without pidfds
// (before Linux 5.3) a 20 ms timer looks instead.
#pragma once

#include <chrono>
#include <sys/types.h>

#include <QObject>

class QSocketNotifier;
class QTimer;

namespace platform {

class ProcessEnd : public QObject {
    Q_OBJECT

public:
    // Watches pid, an unreaped child of this process.
    explicit ProcessEnd(pid_t pid, QObject* parent = nullptr);
    ~ProcessEnd() override;

    pid_t Pid() const { return pid_; }
    bool Reaped() const { return reaped_; }

    // Blocks until the process has ended, or timeout has passed, and reaps
    // it then; true when it has ended. For the moments when no event loop
    // will run again (kestrix closing).
    bool WaitFor(std::chrono::milliseconds timeout);

signals:
    // The process has ended and is reaped; status as waitpid gives it. Once.
    void Ended(int status);

private:
    // Reaps the process when it has ended; true then.
    bool TryReap();

    pid_t pid_;
    int pidfd_ = -1;
    QSocketNotifier* notifier_ = nullptr;
    QTimer* timer_ = nullptr;
    bool reaped_ = false;
};

// The exit code of a wait status: -1 when a signal ended the process.
int ExitCodeOf(int status);

}  // namespace platform

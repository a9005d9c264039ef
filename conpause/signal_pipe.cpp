/*
 * Carries signals from an asynchronous handler to ordinary code through a pipe; InstallSignalPipe
 * must run first, as both descriptors start at -1.
 */
#include "conpause/signal_pipe.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace conpause {
namespace {

int pipeFds[2] = {-1, -1};
constexpr int kSignals[] = {SIGCHLD, SIGTERM, SIGHUP, SIGINT};

void OnSignal(int signal)
{
    // The write may change errno under the code the signal interrupted.
    const int savedErrno = errno;
    const unsigned char byte = static_cast<unsigned char>(signal);
    [[maybe_unused]] const ssize_t put = ::write(pipeFds[1], &byte, 1);
    errno = savedErrno;
}

}  // namespace

void InstallSignalPipe()
{
    // Non-blocking, so TakeSignals stops at an empty pipe and the handler cannot hang on a full
    // one.
    if (::pipe2(pipeFds, O_CLOEXEC | O_NONBLOCK) != 0)
        std::abort();
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART | SA_NOCLDSTOP;
    for (int signal : kSignals)
        ::sigaction(signal, &action, nullptr);
}

int SignalPipeFd() { return pipeFds[0]; }

std::vector<int> TakeSignals()
{
    std::vector<int> signals;
    unsigned char byte;
    while (::read(pipeFds[0], &byte, 1) == 1)
        signals.push_back(byte);
    return signals;
}

bool IsStopRequest(int signal) { return signal != SIGCHLD; }

void DieBy(int signal)
{
    ::signal(signal, SIG_DFL);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, signal);
    ::sigprocmask(SIG_UNBLOCK, &set, nullptr);
    ::raise(signal);
    // Reached only if raise returns; SIGTERM (15) would then give exit status 143.
    std::_Exit(128 + signal);
}

}  // namespace conpause

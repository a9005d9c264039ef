#include "conpause/console.h"

#include <cerrno>
#include <csignal>
#include <poll.h>
#include <unistd.h>

#include "conpause/signal_pipe.h"
#include "conpause/write_all.h"

namespace conpause {
namespace {

// One byte of standard input: the character, or -1 at end of input or on
// an error other than an interruption, -2 when there is nothing to read now.
int ReadByte()
{
    unsigned char byte;
    const ssize_t got = ::read(STDIN_FILENO, &byte, 1);
    if (got == 1)
        return byte;
    if (got < 0 && (errno == EINTR || errno == EAGAIN))
        return -2;
    return -1;
}

}  // namespace

bool HasTerminal() { return ::isatty(STDIN_FILENO) && ::isatty(STDOUT_FILENO); }

void WriteOut(const std::string& text) { WriteAll(STDOUT_FILENO, text); }
void WriteErr(const std::string& text) { WriteAll(STDERR_FILENO, text); }

TerminalKeeper::TerminalKeeper()
{
    termios settings;
    if (::tcgetattr(STDIN_FILENO, &settings) == 0)
        saved_ = settings;
}

void TerminalKeeper::TakeBack() const
{
    if (!saved_)
        return;
    // The launcher is in the background now: without ignoring SIGTTOU,
    // taking the foreground back would stop it.
    struct sigaction ignore {}, previous {};
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGTTOU, &ignore, &previous);
    ::tcsetpgrp(STDIN_FILENO, ::getpgrp());
    ::tcsetattr(STDIN_FILENO, TCSANOW, &*saved_);
    ::sigaction(SIGTTOU, &previous, nullptr);
}

WaitEnd WaitForReturn(int linkFd, int* stopSignal)
{
    for (;;) {
        pollfd fds[3] = {{STDIN_FILENO, POLLIN, 0}, {SignalPipeFd(), POLLIN, 0}, {linkFd, POLLIN, 0}};
        if (::poll(fds, linkFd >= 0 ? 3 : 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            return WaitEnd::EndOfInput;
        }
        for (int signal : TakeSignals()) {
            if (IsStopRequest(signal)) {
                *stopSignal = signal;
                return WaitEnd::Stop;
            }
        }
        if (linkFd >= 0 && (fds[2].revents & (POLLIN | POLLHUP | POLLERR))) {
            *stopSignal = 0;
            return WaitEnd::Stop;
        }
        if (fds[0].revents & (POLLIN | POLLHUP | POLLERR | POLLNVAL)) {
            const int byte = ReadByte();
            if (byte == '\n' || byte == '\r')
                return WaitEnd::Line;
            if (byte == -1)
                return WaitEnd::EndOfInput;
        }
    }
}

}  // namespace conpause

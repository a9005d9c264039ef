#include "conpause/run.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <poll.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include "conpause/child_process.h"
#include "conpause/console.h"
#include "conpause/descendants.h"
#include "conpause/handover.h"
#include "conpause/link.h"
#include "conpause/signal_pipe.h"

extern char** environ;

namespace conpause {
namespace {

constexpr const char* kPrompt = "Press RETURN to continue...";
// How long the program and what it started have to end after SIGTERM
// before whatever is left of them gets SIGKILL.
constexpr int kTermGraceMs = 500;
// How long a stopped launcher waits for the inner one, in its terminal
// window, to end the program: the grace time and the rounds of SIGKILL.
constexpr int kInnerStopMs = 3000;
// How long a terminal window may take to start the inner launcher.
constexpr int kTerminalStartMs = 10000;

// Ends the launcher at a stop request: by the signal that asked, or with
// exit code 1 when the outer launcher went away (signal 0).
[[noreturn]] void StopNow(int signal)
{
    if (signal > 0)
        DieBy(signal);
    std::_Exit(1);
}

std::vector<std::string> EnvironmentWithMarker(const std::string& marker)
{
    const std::string prefix = std::string(kRunMarkerVariable) + "=";
    std::vector<std::string> environment;
    for (char** entry = environ; *entry; ++entry)
        if (std::string(*entry).rfind(prefix, 0) != 0)
            environment.emplace_back(*entry);
    environment.push_back(prefix + marker);
    return environment;
}

std::string StartFailureText(const std::string& program, int error)
{
    if (error == ENOENT)
        return "File " + program + " not found";
    return "Couldn't execute " + program + " (error code = " + std::to_string(error) + ")";
}

// Waits for the program to end (it is left unreaped), a stop signal or
// the link closing. Returns the stop signal, 0 for the link, -1 when the
// program has ended.
int WaitForProgram(pid_t pid, int linkFd)
{
    for (;;) {
        if (HasEnded(pid))
            return -1;
        pollfd fds[2] = {{SignalPipeFd(), POLLIN, 0}, {linkFd, POLLIN, 0}};
        ::poll(fds, linkFd >= 0 ? 2 : 1, -1);
        for (int signal : TakeSignals())
            if (IsStopRequest(signal))
                return signal;
        if (linkFd >= 0 && (fds[1].revents & (POLLIN | POLLHUP | POLLERR)))
            return 0;
    }
}

// Ends the run at a stop request: every process the program started, in
// its group or not (group is the program's pid while it is unreaped, else
// 0), then the launcher.
[[noreturn]] void EndRunAndStop(pid_t group, int signal)
{
    EndDescendants(group, kTermGraceMs);
    StopNow(signal);
}

void ReportPid(pid_t pid, const Console& console)
{
    if (console.linkFd >= 0)
        SendLine(console.linkFd, "pid " + std::to_string(static_cast<long>(pid)));
    else
        WriteHandoverPid(pid);
}

std::vector<std::string> SplitOnBlanks(const std::string& text)
{
    std::vector<std::string> words;
    std::size_t at = 0;
    while ((at = text.find_first_not_of(" \t", at)) != std::string::npos) {
        const std::size_t end = text.find_first_of(" \t", at);
        words.push_back(text.substr(at, end - at));
        at = end;
    }
    return words;
}

std::string OwnProgramPath()
{
    std::string path(256, '\0');
    for (;;) {
        const ssize_t got = ::readlink("/proc/self/exe", path.data(), path.size());
        if (got < 0)
            return "conpause";
        if (static_cast<std::size_t>(got) < path.size()) {
            path.resize(static_cast<std::size_t>(got));
            return path;
        }
        path.resize(path.size() * 2);
    }
}

// The terminal commands to try, in order: $KESTRIX_TERMINAL, xterm,
// x-terminal-emulator.
std::vector<std::vector<std::string>> TerminalCommands()
{
    std::vector<std::vector<std::string>> commands;
    if (const char* chosen = std::getenv("KESTRIX_TERMINAL")) {
        std::vector<std::string> words = SplitOnBlanks(chosen);
        if (!words.empty())
            commands.push_back(words);
    }
    commands.push_back({"xterm"});
    commands.push_back({"x-terminal-emulator"});
    return commands;
}

// The first terminal command that starts, given the window's title and the
// inner launcher's command; -1 when none does.
pid_t StartTerminal(const std::string& title, const std::vector<std::string>& innerCommand)
{
    for (std::vector<std::string> command : TerminalCommands()) {
        command.insert(command.end(), {"-T", title, "-e"});
        command.insert(command.end(), innerCommand.begin(), innerCommand.end());
        SpawnOptions options;
        options.searchPath = true;
        const SpawnResult started = Spawn(command, options);
        if (started.error == 0)
            return started.pid;
    }
    return -1;
}

// Waits for the inner launcher to connect. A terminal command that ends at
// once with success may have handed the window to another process; one that
// fails, or a window that never connects, means there is no console.
int AwaitInnerLauncher(LinkListener& listener, pid_t terminal)
{
    bool terminalRuns = true;
    int waited = 0;
    while (waited < kTerminalStartMs) {
        pollfd fds[2] = {{listener.Fd(), POLLIN, 0}, {SignalPipeFd(), POLLIN, 0}};
        constexpr int kStep = 100;
        if (::poll(fds, 2, kStep) == 0)
            waited += kStep;
        for (int signal : TakeSignals()) {
            if (IsStopRequest(signal)) {
                listener.Remove();
                StopNow(signal);
            }
        }
        int status;
        if (terminalRuns && ReapIfEnded(terminal, &status)) {
            terminalRuns = false;
            if (ExitCodeOf(status) != 0)
                return -1;
        }
        if (fds[0].revents & POLLIN)
            return listener.Accept();
    }
    return -1;
}

// Hands a stop request on to the inner launcher, which ends the program
// and all it started, and waits for it to end (the link then closes), so
// that the run is over once this launcher has ended.
void StopInnerLauncher(int linkFd)
{
    ::shutdown(linkFd, SHUT_WR);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kInnerStopMs);
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd fd = {linkFd, POLLIN, 0};
        if (left.count() <= 0 || ::poll(&fd, 1, static_cast<int>(left.count())) == 0)
            return;
        char chunk[256];
        const ssize_t got = ::read(linkFd, chunk, sizeof chunk);
        if (got == 0 || (got < 0 && errno != EINTR))
            return;
    }
}

// Follows the inner launcher until it ends: writes the hand-over file for
// it and returns its exit code (1 when it ended without one). A stop
// request goes on to the inner launcher, then ends this one.
int FollowInnerLauncher(int linkFd)
{
    LineReader reader;
    int exitCode = 1;
    for (;;) {
        pollfd fds[2] = {{linkFd, POLLIN, 0}, {SignalPipeFd(), POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0 && errno != EINTR)
            return exitCode;
        for (int signal : TakeSignals()) {
            if (IsStopRequest(signal)) {
                StopInnerLauncher(linkFd);
                StopNow(signal);
            }
            int status;
            while (::waitpid(-1, &status, WNOHANG) > 0) {  // the terminal command
            }
        }
        if (!(fds[0].revents & (POLLIN | POLLHUP | POLLERR)))
            continue;
        const bool open = reader.ReadFrom(linkFd);
        std::string line;
        while (reader.NextLine(&line)) {
            if (line.rfind("pid ", 0) == 0)
                WriteHandoverPid(static_cast<pid_t>(std::atol(line.c_str() + 4)));
            else if (line.rfind("exit ", 0) == 0)
                exitCode = std::atoi(line.c_str() + 5);
        }
        if (!open)
            return exitCode;
    }
}

}  // namespace

void ShowMessage(const Console& console, const std::string& title, const std::string& text)
{
    const std::string message = title + ": " + text + "\n";
    if (!console.present) {
        WriteErr("conpause: " + message);
        return;
    }
    WriteOut(message);
    int stopSignal;
    if (WaitForReturn(console.linkFd, &stopSignal) == WaitEnd::Stop)
        StopNow(stopSignal);
}

int RunHere(const CommandTail& tail, const Console& console, const std::string& marker)
{
    BecomeSubreaper();
    const TerminalKeeper terminal;
    const std::vector<std::string> environment = EnvironmentWithMarker(marker);
    SpawnOptions options;
    options.directory = tail.directory;
    options.ownProcessGroup = true;
    options.environment = &environment;
    const SpawnResult started = Spawn(tail.argv, options);
    if (started.error != 0) {
        terminal.TakeBack();
        ShowMessage(console, "Error", StartFailureText(tail.programPath, started.error));
        return 1;
    }
    ReportPid(started.pid, console);
    int stopSignal = WaitForProgram(started.pid, console.linkFd);
    if (stopSignal >= 0)
        EndRunAndStop(started.pid, stopSignal);
    const int status = Reap(started.pid);
    terminal.TakeBack();
    if (console.present) {
        const std::string ending = EndingText(status);
        // A line of its own, apart from the program's last line whether or
        // not that ended.
        WriteOut((ending.empty() ? std::string() : "\n" + ending + "\n") + kPrompt);
        if (WaitForReturn(console.linkFd, &stopSignal) == WaitEnd::Stop)
            EndRunAndStop(0, stopSignal);
    }
    return ExitCodeOf(status);
}

int RunInTerminalWindow(const CommandTail& tail, const std::vector<std::string>& args)
{
    const std::string marker = OwnRunMarker();
    LinkListener listener;
    int linkFd = -1;
    if (listener.Open()) {
        std::vector<std::string> inner = {OwnProgramPath(), kConsoleLinkOption, listener.Path(), marker};
        inner.insert(inner.end(), args.begin(), args.end());
        const pid_t terminal = StartTerminal(tail.programPath, inner);
        if (terminal > 0)
            linkFd = AwaitInnerLauncher(listener, terminal);
        listener.Remove();
    }
    if (linkFd < 0) {
        ShowMessage(Console{}, "Error", "Console not available");
        return RunHere(tail, Console{}, marker);
    }
    return FollowInnerLauncher(linkFd);
}

}  // namespace conpause

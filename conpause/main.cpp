// conpause: runs a built program on a console and keeps the console open
// until RETURN, so that its output can be read. kestrix starts it with the
// program's path; its exit code is the program's.
//
// With standard input and output on a terminal, that terminal is the
// console. Otherwise conpause opens a terminal window with a second
// conpause in it, linked to this one, which does the work; this one stays
// until that one ends, so whoever started it can watch it and stop it.
#include <csignal>
#include <string>
#include <vector>

#include "conpause/command_tail.h"
#include "conpause/console.h"
#include "conpause/handover.h"
#include "conpause/link.h"
#include "conpause/run.h"
#include "conpause/signal_pipe.h"

namespace {

using namespace conpause;

// Inside the terminal window: args are PATH MARKER TAIL... after the option.
int RunInsideTerminalWindow(const std::vector<std::string>& args)
{
    const int linkFd = ConnectLink(args[0]);
    if (linkFd < 0)
        return 1;  // the launcher that opened the window has gone: nothing to run for
    const Console console{true, linkFd};
    std::string text;
    const std::optional<CommandTail> tail =
        ParseCommandTail(std::vector<std::string>(args.begin() + 2, args.end()), &text);
    int exitCode = 1;
    if (tail)
        exitCode = RunHere(*tail, console, args[1]);
    else
        ShowMessage(console, "Command error", text);
    SendLine(linkFd, "exit " + std::to_string(exitCode));
    return exitCode;
}

}  // namespace

int main(int argc, char** argv)
{
    InstallSignalPipe();
    // Its own writes (the hand-over file) fail with EFBIG under a file-size
    // limit instead of ending the launcher; the program gets the default back.
    std::signal(SIGXFSZ, SIG_IGN);
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() >= 3 && args[0] == kConsoleLinkOption)
        return RunInsideTerminalWindow(std::vector<std::string>(args.begin() + 1, args.end()));

    const bool onTerminal = HasTerminal();
    std::string text;
    const std::optional<CommandTail> tail = ParseCommandTail(args, &text);
    if (!tail) {
        ShowMessage(Console{onTerminal, -1}, "Command error", text);
        return 1;
    }
    if (onTerminal)
        return RunHere(*tail, Console{true, -1}, OwnRunMarker());
    return RunInTerminalWindow(*tail, args);
}

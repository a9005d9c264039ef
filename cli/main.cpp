// kestrix-tools: the Ada source tools of Kestrix on the command line.
#include <algorithm>
#include <csignal>
#include <iostream>
#include <new>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/source_input.h"

namespace {

void PrintHelp(std::ostream& out)
{
    out << "Usage: kestrix-tools COMMAND [OPTIONS] FILE...\n"
           "The Ada source tools of Kestrix. FILE - reads standard input.\n\nCommands:\n";
    for (const cli::Command& command : cli::Commands())
        out << "  " << command.name << ' ' << command.usage << "\n      " << command.summary << '\n';
    out << "\nkestrix-tools COMMAND --help shows the options of one command.\n"
           "Exit status: 0 done, 1 no result (no unit, no body), 2 not done (wrong call, a file\n"
           "that cannot be read or replaced, not enough memory).\n";
}

// Returns the exit status of the call and leaves failures to main as exceptions. The checks for
// --help, -h and --version look at the first argument only.
int Dispatch(const std::vector<std::string>& args)
{
    if (args.empty())
        throw cli::CommandFailure("missing command (try 'kestrix-tools --help')");
    const std::string& name = args.front();
    if (name == "--help" || name == "-h") {
        PrintHelp(std::cout);
        return cli::exitOk;
    }
    if (name == "--version") {
        std::cout << "kestrix-tools " KESTRIX_VERSION "\n";
        return cli::exitOk;
    }
    const auto commands = cli::Commands();
    // The iterator points into the local commands, which therefore has to live until run returns.
    const auto command = std::find_if(commands.begin(), commands.end(),
                                      [&name](const cli::Command& c) { return c.name == name; });
    if (command == commands.end())
        throw cli::CommandFailure("unknown command '" + name + "' (try 'kestrix-tools --help')");
    // args is not empty here, so begin() + 1 is valid: {"tokens", "a.adb"} leaves {"a.adb"}.
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    // Asked before run, so a request for help does not start the command.
    if (cli::AsksForHelp(rest)) {
        std::cout << cli::CommandHelp(*command);
        return cli::exitOk;
    }
    return command->run(rest);
}

}  // namespace

int main(int argc, char** argv)
{
    // Has to come before the first output, since its effect after any input or output is
    // implementation-defined.
    std::ios::sync_with_stdio(false);
    // Under a file-size limit (ulimit -f) a write past it then fails with
    // EFBIG, and `reformat -i` reports it and keeps the old contents,
    // instead of dying half-way with no message.
    std::signal(SIGXFSZ, SIG_IGN);
    try {
        // Skips the program's own name; with no arguments the vector is empty and Dispatch reports
        // the missing command. It is built inside the try so that a failed allocation is reported
        // too.
        const int status = Dispatch(std::vector<std::string>(argv + 1, argv + argc));
        // Buffered output may fail only when it is written out, so the flush comes before the
        // test. Without it a full disk could still end in status 0.
        std::cout.flush();
        if (!std::cout) {
            std::cerr << "kestrix-tools: cannot write to standard output\n";
            return cli::exitFailure;
        }
        return status;
    } catch (const cli::CommandFailure& error) {
        std::cerr << "kestrix-tools: " << error.what() << '\n';
        return cli::exitFailure;
    } catch (const std::bad_alloc&) {
        std::cerr << "kestrix-tools: not enough memory for the result\n";
        return cli::exitFailure;
    }
}

// The subcommands of kestrix-tools.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace cli {

// Exit statuses shared by every subcommand.
enum ExitStatus : int {
    exitOk = 0,
    exitNoResult = 1,  // the input was read but gives no result (no unit, no body)
    exitFailure = 2,   // not done: a wrong call, a file that cannot be read or replaced,
                       // no memory for the result, or standard output that cannot be written
};

struct Command {
    std::string_view name;
    std::string_view usage;    // the arguments, as shown by --help
    std::string_view summary;  // one line
    // Runs the subcommand on the arguments after its name; throws CommandFailure
    // for a wrong call, a file that cannot be read or one that cannot be
    // replaced.
    int (*run)(const std::vector<std::string>& args);
};

std::span<const Command> Commands();

// The usage text of one subcommand, for its --help.
std::string CommandHelp(const Command& command);

// For subcommands that take exactly one FILE and no options: returns that
// argument; throws CommandFailure for anything else.
std::string SingleFileArgument(const std::vector<std::string>& args);
// Returns the one FILE among operands; throws CommandFailure for none or more.
std::string SingleFile(const std::vector<std::string>& operands);


// True when args asks for the subcommand's help (before any "--").
bool AsksForHelp(const std::vector<std::string>& args);

int RunTokens(const std::vector<std::string>& args);
int RunFilename(const std::vector<std::string>& args);
int RunBody(const std::vector<std::string>& args);
int RunReformat(const std::vector<std::string>& args);

}  // namespace cli

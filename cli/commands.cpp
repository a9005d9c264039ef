/*
 * Ties each subcommand name to its help text and handler in one constant table, and checks
 * arguments for the handlers. Callers reach the table through a span and call a handler by its
 * function pointer. Wrong operand counts end in a CommandFailure, not a status.
 */
#include "cli/commands.h"

#include <algorithm>
#include <array>

#include "cli/option_parsing.h"
#include "cli/source_input.h"

namespace cli {
namespace {

// The array's size is deduced from its entries, so a new subcommand needs no count changed.
const std::array kCommands = {
    Command{"tokens", "FILE", "print every token of FILE: its kind, a TAB and its escaped text", RunTokens},
    Command{"filename", "FILE", "print the GNAT file name of the unit in FILE", RunFilename},
    Command{"body", "[--indent tab|N] FILE",
            "print the package body generated from the specification in FILE, indented by tab or N blanks",
            RunBody},
    Command{"reformat", "[--indent tab|N] [--style mixed|upper|lower|none] [--no-keep-capitals] [-i] FILE...",
            "reformat each FILE onto standard output, or with -i in place (defaults: one TAB, Mixed_Case, "
            "capitals kept)",
            RunReformat},
};

}  // namespace

std::span<const Command> Commands() { return kCommands; }

std::string CommandHelp(const Command& command)
{
    return "Usage: kestrix-tools " + std::string(command.name) + " " + std::string(command.usage) + "\n" +
           std::string(command.summary) + "\nFILE - reads standard input.\n";
}

bool AsksForHelp(const std::vector<std::string>& args)
{
    const auto optionsEnd = std::find(args.begin(), args.end(), "--");
    // A failed search returns optionsEnd, not args.end(), so "-- --help" yields false and --help
    // stays an operand.
    return std::find(args.begin(), optionsEnd, "--help") != optionsEnd;
}

std::string SingleFile(const std::vector<std::string>& operands)
{
    if (operands.empty())
        throw CommandFailure("missing FILE argument");
    // Names the first surplus operand: "a.adb b.adb" reports b.adb.
    if (operands.size() > 1)
        throw CommandFailure("too many arguments: '" + operands[1] + "'");
    return operands.front();
}

std::string SingleFileArgument(const std::vector<std::string>& args)
{
    // RejectOption stands in as the option handler, as no option is accepted here.
    return SingleFile(ParseArguments(args, RejectOption));
}


}  // namespace cli

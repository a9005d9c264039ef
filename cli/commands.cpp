#include "commands.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>

#include "lexer.h"
#include "option_parsing.h"
#include "source_input.h"

namespace cli {
namespace {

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

// The type of the positions with which the lexer walks a text.
template <typename Position>
Position PositionTypeOf(void (adatools::Lexer::*)(const std::string&, Position&, adatools::TTokenKind&,
                                                  std::string&));
using LexerPosition = decltype(PositionTypeOf(&adatools::Lexer::GetToken));

// The longest text the Ada tools can walk whole; a longer one would be cut.
constexpr std::uintmax_t kLongestText = static_cast<std::uintmax_t>(std::numeric_limits<LexerPosition>::max());

void RefuseBeyondLimit(const std::string& path, std::uintmax_t size)
{
    if (size > kLongestText)
        throw UsageError(DisplayName(path) + ": too large for the Ada tools (" + std::to_string(size) +
                         " bytes, at most " + std::to_string(kLongestText) + ")");
}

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
    return std::find(args.begin(), optionsEnd, "--help") != optionsEnd;
}

std::string SingleFile(const std::vector<std::string>& operands)
{
    if (operands.empty())
        throw UsageError("missing FILE argument");
    if (operands.size() > 1)
        throw UsageError("too many arguments: '" + operands[1] + "'");
    return operands.front();
}

std::string SingleFileArgument(const std::vector<std::string>& args)
{
    return SingleFile(ParseArguments(args, RejectOption));
}

std::string ReadWholeSource(const std::string& path)
{
    struct stat info {};
    if (path != "-" && ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode))
        RefuseBeyondLimit(path, static_cast<std::uintmax_t>(info.st_size));
    std::string text = ReadSource(path);
    RefuseBeyondLimit(path, text.size());
    return text;
}

}  // namespace cli

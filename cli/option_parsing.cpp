/*
 * Splits a subcommand's arguments into options and operands and converts option values.
 * ParseArguments owns the position and lends it to the handler by reference; when OptionValue
 * moves it onto a separate value, the loop's own increment steps past that value. Bad input leaves
 * as CommandFailure.
 */
#include "cli/option_parsing.h"

#include <charconv>

#include "cli/source_input.h"

namespace cli {
namespace {

// The widest indent unit --indent accepts, in blanks.
constexpr int kWidestIndent = 16;

}  // namespace

bool IsOption(const std::string& arg, const std::string& name)
{
    // The '=' belongs to the prefix, so "--indentation" does not pass for "--indent".
    return arg == name || arg.rfind(name + "=", 0) == 0;
}

std::string OptionValue(const std::vector<std::string>& args, std::size_t& at, const std::string& name)
{
    const std::string& arg = args[at];
    // Relies on IsOption having matched name. "--indent=4" gives "4", and "--indent=" gives an
    // empty value instead of taking the next argument.
    if (arg.size() > name.size() && arg[name.size()] == '=')
        return arg.substr(name.size() + 1);
    if (++at == args.size())
        throw CommandFailure(name + " needs a value");
    return args[at];
}

std::vector<std::string> ParseArguments(const std::vector<std::string>& args, const OptionHandler& handleOption)
{
    std::vector<std::string> operands;
    bool optionsEnded = false;
    for (std::size_t at = 0; at < args.size(); ++at) {
        const std::string& arg = args[at];
        // Once options have ended, a second "--" is an operand as well.
        if (optionsEnded || arg.size() < 2 || arg.front() != '-')
            operands.push_back(arg);
        else if (arg == "--")
            optionsEnded = true;
        else
            handleOption(args, at);
    }
    return operands;
}

void RejectOption(const std::vector<std::string>& args, std::size_t& at)
{
    throw CommandFailure("unknown option '" + args[at] + "'");
}

std::string IndentUnitFromOption(const std::string& value)
{
    if (value == "tab")
        return "\t";
    int blanks = -1;
    const char* end = value.data() + value.size();
    // "4x" stops at the x, short of end, and a number too large for int sets error; "-1" parses
    // and is refused by the range test.
    const auto [stop, error] = std::from_chars(value.data(), end, blanks);
    if (value.empty() || error != std::errc() || stop != end || blanks < 0 || blanks > kWidestIndent)
        throw CommandFailure("--indent takes 'tab' or a number of blanks from 0 to " + std::to_string(kWidestIndent) +
                         ", not '" + value + "'");
    return std::string(static_cast<std::size_t>(blanks), ' ');
}

}  // namespace cli

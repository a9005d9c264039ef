// Options shared by the subcommands of kestrix-tools.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace cli {

// True when arg is the option name, alone or as name=value.
bool IsOption(const std::string& arg, const std::string& name);

// On entry args[at] is an option that takes a value, given either as
// --name=value or as the next argument; on return at is the last argument
// the option used. Throws CommandFailure when the value is missing.
std::string OptionValue(const std::vector<std::string>& args, std::size_t& at, const std::string& name);

// Handles the option args[at]; may move at on to the last argument the
// option used. Throws CommandFailure for an option it does not know.
using OptionHandler = std::function<void(const std::vector<std::string>& args, std::size_t& at)>;

// Walks args in order, giving each option to handleOption, and returns the
// other arguments, the operands (FILEs). An option starts with '-'; "-"
// alone (standard input) does not, and "--" ends the options, so that every
// argument after it is an operand, also "-x.adb".
std::vector<std::string> ParseArguments(const std::vector<std::string>& args, const OptionHandler& handleOption);

// The handler of a subcommand that takes no options.
[[noreturn]] void RejectOption(const std::vector<std::string>& args, std::size_t& at);

// The indent unit that a value of --indent names: "tab" is one TAB, a
// number N from 0 to 16 is N blanks. Throws CommandFailure for anything else.
std::string IndentUnitFromOption(const std::string& value);

}  // namespace cli

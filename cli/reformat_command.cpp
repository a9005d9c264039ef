// `reformat`: the reformatter on files, to standard output or in place.
#include <iostream>

#include "commands.h"
#include "file_replace.h"
#include "reformatter.h"
#include "source_input.h"

namespace cli {
namespace {

constexpr int kMostIndentBlanks = 16;

struct ReformatCall {
    adatools::ReformatOptions options;
    bool inPlace = false;
    std::vector<std::string> files;
};

// "tab" is one TAB; a number N from 0 to kMostIndentBlanks is N blanks.
std::string IndentUnitFrom(const std::string& value)
{
    if (value == "tab")
        return "\t";
    const bool digits = !value.empty() && value.size() <= 2 &&
                        value.find_first_not_of("0123456789") == std::string::npos;
    if (!digits || std::stoi(value) > kMostIndentBlanks)
        throw UsageError("bad --indent '" + value + "' (tab, or a number of blanks from 0 to " +
                         std::to_string(kMostIndentBlanks) + ")");
    return std::string(static_cast<std::size_t>(std::stoi(value)), ' ');
}

int StyleFrom(const std::string& value)
{
    if (value == "mixed")
        return adatools::styleMixedCase;
    if (value == "upper")
        return adatools::styleUpperCase;
    if (value == "lower")
        return adatools::styleLowerCase;
    if (value == "none")
        return adatools::styleNoChange;
    throw UsageError("unknown style '" + value + "' (mixed, upper, lower or none)");
}

// On entry args[at] is an option that takes a value, given either as
// --name=value or as the next argument; on return at is the last argument
// the option used.
std::string OptionValue(const std::vector<std::string>& args, std::size_t& at, const std::string& name)
{
    const std::string& arg = args[at];
    if (arg.size() > name.size() && arg[name.size()] == '=')
        return arg.substr(name.size() + 1);
    if (++at == args.size())
        throw UsageError(name + " needs a value");
    return args[at];
}

bool IsOption(const std::string& arg, const std::string& name)
{
    return arg == name || arg.rfind(name + "=", 0) == 0;
}

ReformatCall ParseReformatCall(const std::vector<std::string>& args)
{
    ReformatCall call;
    bool optionsEnded = false;
    for (std::size_t at = 0; at < args.size(); ++at) {
        const std::string& arg = args[at];
        if (optionsEnded || arg == "-" || arg.empty() || arg.front() != '-')
            call.files.push_back(arg);
        else if (arg == "--")
            optionsEnded = true;
        else if (IsOption(arg, "--indent"))
            call.options.indentUnit = IndentUnitFrom(OptionValue(args, at, "--indent"));
        else if (IsOption(arg, "--style"))
            call.options.identStyle = StyleFrom(OptionValue(args, at, "--style"));
        else if (arg == "--no-keep-capitals")
            call.options.keepCapitals = false;
        else if (arg == "-i")
            call.inPlace = true;
        else
            throw UsageError("unknown option '" + arg + "'");
    }
    if (call.files.empty())
        throw UsageError("missing FILE argument");
    if (call.inPlace)
        for (const std::string& file : call.files)
            if (file == "-")
                throw UsageError("-i cannot replace standard input");
    return call;
}

}  // namespace

int RunReformat(const std::vector<std::string>& args)
{
    const ReformatCall call = ParseReformatCall(args);
    // Every file is read before any is written, so a file that cannot be
    // read stops the command before it has changed anything.
    std::vector<std::string> texts;
    for (const std::string& file : call.files)
        texts.push_back(ReadSource(file));
    for (std::size_t i = 0; i < texts.size(); ++i) {
        adatools::Lexer lexer;
        const std::string result = adatools::ReformatText(lexer, texts[i], call.options);
        if (!call.inPlace)
            std::cout << result;
        else if (result != texts[i])
            ReplaceFileContents(call.files[i], result);
    }
    return exitOk;
}

}  // namespace cli

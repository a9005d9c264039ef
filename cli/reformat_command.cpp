// `reformat`: the reformatter on files, to standard output or in place.
#include <iostream>

#include "commands.h"
#include "file_replace.h"
#include "option_parsing.h"
#include "reformatter.h"
#include "source_input.h"

namespace cli {
namespace {

struct ReformatCall {
    adatools::ReformatOptions options;
    bool inPlace = false;
    std::vector<std::string> files;
};

adatools::IdentifierStyle StyleFrom(const std::string& value)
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
            call.options.indentUnit = IndentUnitFromOption(OptionValue(args, at, "--indent"));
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

// `body`: the package body generated from a package specification.
#include <charconv>
#include <iostream>

#include "body_generator.h"
#include "commands.h"
#include "source_input.h"

namespace cli {
namespace {

// The widest indent unit --indent accepts, in blanks.
constexpr int kWidestIndent = 16;

// The indent unit that --indent's value names: "tab" for one TAB, or a
// number of blanks from 0 to kWidestIndent.
std::string IndentUnitFromOption(const std::string& value)
{
    if (value == "tab")
        return "\t";
    int blanks = -1;
    const char* end = value.data() + value.size();
    const auto [stop, error] = std::from_chars(value.data(), end, blanks);
    if (value.empty() || error != std::errc() || stop != end || blanks < 0 || blanks > kWidestIndent)
        throw UsageError("--indent takes 'tab' or a number of blanks from 0 to " +
                         std::to_string(kWidestIndent) + ", not '" + value + "'");
    return std::string(static_cast<std::size_t>(blanks), ' ');
}

struct BodyArguments {
    std::string indentUnit = "\t";
    std::string file;
};

BodyArguments ParseBodyArguments(const std::vector<std::string>& args)
{
    BodyArguments parsed;
    std::vector<std::string> rest;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--indent") {
            if (i + 1 == args.size())
                throw UsageError("--indent needs a value: 'tab' or a number of blanks");
            parsed.indentUnit = IndentUnitFromOption(args[++i]);
        } else if (args[i].rfind("--indent=", 0) == 0) {
            parsed.indentUnit = IndentUnitFromOption(args[i].substr(9));
        } else if (args[i].size() > 1 && args[i].front() == '-') {
            throw UsageError("unknown option '" + args[i] + "'");
        } else {
            rest.push_back(args[i]);
        }
    }
    parsed.file = SingleFileArgument(rest);
    return parsed;
}

}  // namespace

// Writes the body with a final line end, as a text file on stdout should
// have; the generated text itself ends without one.
int RunBody(const std::vector<std::string>& args)
{
    const BodyArguments parsed = ParseBodyArguments(args);
    const std::string text = ReadSource(parsed.file);
    adatools::Lexer lexer;
    const adatools::GeneratedBody result = adatools::GenerateBodyText(lexer, text, parsed.indentUnit);
    switch (result.outcome) {
    case adatools::BodyOutcome::NotASpecification:
        std::cerr << adatools::kNotASpecificationMessage << '\n';
        return exitNoResult;
    case adatools::BodyOutcome::NoBodyNeeded:
        std::cerr << adatools::kNoBodyNeededMessage << '\n';
        return exitNoResult;
    case adatools::BodyOutcome::Generated:
        break;
    }
    std::cout << result.body << '\n';
    return exitOk;
}

}  // namespace cli

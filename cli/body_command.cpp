// `body`: the package body generated from a package specification.
#include <iostream>

#include "body_generator.h"
#include "commands.h"
#include "option_parsing.h"
#include "source_input.h"

namespace cli {
namespace {

struct BodyArguments {
    std::string indentUnit = "\t";
    std::string file;
};

BodyArguments ParseBodyArguments(const std::vector<std::string>& args)
{
    BodyArguments parsed;
    std::vector<std::string> rest;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (IsOption(args[i], "--indent")) {
            parsed.indentUnit = IndentUnitFromOption(OptionValue(args, i, "--indent"));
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

// `body`: the package body generated from a package specification.
#include <iostream>

#include "adatools/body_generator.h"
#include "cli/commands.h"
#include "cli/option_parsing.h"
#include "cli/source_input.h"

namespace cli {
namespace {

struct BodyArguments {
    std::string indentUnit = "\t";
    std::string file;
};

BodyArguments ParseBodyArguments(const std::vector<std::string>& args)
{
    BodyArguments parsed;
    const auto handleOption = [&parsed](const std::vector<std::string>& all, std::size_t& at) {
        if (!IsOption(all[at], "--indent"))
            RejectOption(all, at);
        parsed.indentUnit = IndentUnitFromOption(OptionValue(all, at, "--indent"));
    };
    parsed.file = SingleFile(ParseArguments(args, handleOption));
    return parsed;
}

}  // namespace

// Writes the body with a final line end, as a text file on stdout should
// have; the generated text itself ends without one.
int RunBody(const std::vector<std::string>& args)
{
    const BodyArguments parsed = ParseBodyArguments(args);
    const SourceText text = ReadSource(parsed.file);
    adatools::Lexer lexer;
    const adatools::GeneratedBody result = adatools::GenerateBodyText(lexer, text.View(), parsed.indentUnit);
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

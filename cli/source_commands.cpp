// `tokens` and `filename`: the lexer and the unit file name on one file.
#include <iostream>

#include "adatools/unit_filename.h"
#include "cli/commands.h"
#include "cli/source_input.h"
#include "cli/token_dump.h"

namespace cli {

int RunTokens(const std::vector<std::string>& args)
{
    // text owns the bytes and the lexer sees only a view of them, so text has to outlive the dump.
    const SourceText text = ReadSource(SingleFileArgument(args));
    adatools::Lexer lexer;
    DumpTokens(lexer, text.View(), std::cout);
    return exitOk;
}

int RunFilename(const std::vector<std::string>& args)
{
    const SourceText text = ReadSource(SingleFileArgument(args));
    adatools::Lexer lexer;
    const std::string name = adatools::GetFilename(lexer, text.View());
    // An empty name is a result of its own: the message goes to stderr, standard output stays
    // empty, and the status is exitNoResult rather than a thrown CommandFailure.
    if (name.empty()) {
        std::cerr << "File does not appear to be a valid Ada unit -- can't infer correct filename\n";
        return exitNoResult;
    }
    std::cout << name << '\n';
    return exitOk;
}

}  // namespace cli

// libFuzzer target for the Ada source tools: any bytes must scan to the end,
// give every byte back, and never read past the text; reformatting must keep
// every token but layout.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "adatools/body_generator.h"
#include "adatools/lexer.h"
#include "adatools/reformatter.h"
#include "adatools/unit_filename.h"
#include "tests/support/significant_tokens.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    adatools::Lexer lexer;
    std::string joined;
    std::size_t pos = 1;
    adatools::TTokenKind kind;
    std::string_view token;
    do {
        lexer.GetToken(text, pos, kind, token);
        joined += token;
    } while (kind != adatools::tkEndOfText);
    if (joined != text)
        std::abort();
    const std::string name = adatools::GetFilename(lexer, text);
    if (name.find('/') != std::string::npos)
        std::abort();
    // A generated body ends with its unit's end line, never a line end.
    const adatools::GeneratedBody body = adatools::GenerateBodyText(lexer, text, "   ");
    if (body.outcome == adatools::BodyOutcome::Generated && (body.body.empty() || body.body.back() != ';'))
        std::abort();
    // The reformatter may change layout and the case of words, nothing else.
    // It starts on a fresh lexer, as the texts are compared on fresh lexers.
    adatools::Lexer fresh;
    const std::string reformatted = adatools::ReformatText(fresh, text, adatools::ReformatOptions());
    if (testsupport::SignificantTokens(reformatted) != testsupport::SignificantTokens(text))
        std::abort();
    return 0;
}

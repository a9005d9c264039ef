// Token lists for lexer tests, printable so that a failure shows them whole.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "adatools/lexer.h"

namespace adatools {
inline void PrintTo(TTokenKind kind, std::ostream* out) { *out << TokenKindName(kind); }
}  // namespace adatools

namespace testsupport {

struct Tok {
    adatools::TTokenKind kind;
    std::string text;
    bool operator==(const Tok&) const = default;
};

inline void PrintTo(const Tok& tok, std::ostream* out)
{
    *out << adatools::TokenKindName(tok.kind) << " \u00ab" << tok.text << "\u00bb";
}

// Every token of text from position 1 up to, not including, tkEndOfText.
inline std::vector<Tok> LexAll(adatools::Lexer& lexer, const std::string& text)
{
    std::vector<Tok> tokens;
    std::size_t pos = 1;
    adatools::TTokenKind kind;
    std::string_view token;
    for (;;) {
        lexer.GetToken(text, pos, kind, token);
        if (kind == adatools::tkEndOfText)
            return tokens;
        tokens.push_back({kind, std::string(token)});
    }
}

inline std::vector<Tok> LexAll(const std::string& text)
{
    adatools::Lexer lexer;
    return LexAll(lexer, text);
}

}  // namespace testsupport

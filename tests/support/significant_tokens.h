// What the reformatter must keep of a text: every token but white space and
// line ends, with words compared regardless of the ASCII letter case.
#pragma once

#include <string>
#include <vector>

#include "adatools/lexer.h"
#include "tests/support/token_list.h"

namespace testsupport {

// The tokens of text read with a fresh lexer, without tkSpace and tkLineEnd,
// the ASCII letters of words lowered. Comments are kept as they are.
inline std::vector<Tok> SignificantTokens(const std::string& text)
{
    std::vector<Tok> tokens;
    for (Tok& tok : LexAll(text)) {
        if (tok.kind == adatools::tkSpace || tok.kind == adatools::tkLineEnd)
            continue;
        if (tok.kind == adatools::tkWord)
            tok.text = adatools::LowerAscii(tok.text);
        tokens.push_back(std::move(tok));
    }
    return tokens;
}

}  // namespace testsupport

// `kestrix-tools tokens`: one line per token, kind name, TAB, escaped text.
#pragma once

#include <ostream>
#include <string>
#include <string_view>

#include "adatools/lexer.h"

namespace cli {

// The token text with backslash, TAB, CR and LF written as \\ \t \r \n and
// every other byte below 32 or above 126 as \xHH, so each token fits on one
// line and the dump can be read back exactly.
std::string EscapeTokenText(std::string_view text);

// Writes every token of text up to and including tkEndOfText.
void DumpTokens(adatools::Lexer& lexer, std::string_view text, std::ostream& out);

}  // namespace cli

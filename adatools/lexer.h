// The Ada lexer of the layout tools: every byte of a text belongs to exactly
// one token, so joining the tokens gives the text back unchanged.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "reserved_words.h"
#include "token_kind.h"

namespace adatools {

// True when word, with the ASCII letters A to Z lowered, is one of the 69
// reserved words of Ada 95. Any other difference (a non-ASCII letter, a
// trailing blank) never matches.
bool ReservedWord(std::string_view word);

// The reserved word that word is by the same comparison, or Reserved::None.
Reserved FindReservedWord(std::string_view word);

// Lowers the ASCII letters A to Z only; every other byte is kept.
std::string LowerAscii(std::string_view text);

// The lexer state of one editor window. An editor owns one Lexer for its
// whole life and every Ada tool working on that editor's text is given it,
// so that PrevWasName carries over from one scan to the next.
//
// Positions are 1-based indexes into the text, as wide as the text's size,
// so a text of any length is read whole. On entry to a reader the position
// is that of the first byte not yet read; on return it stands just past the
// token returned. A position beyond the text (or 0) means nothing is left.
//
// GetToken and NonSpaceToken return the token as a view into the text: it is
// valid as long as the text is, and a caller that keeps it longer copies it.
class Lexer {
public:
    // True when the last token that was not layout was a word that is not
    // reserved, or a closing parenthesis: an apostrophe then is an attribute
    // tick, not the start of a character literal.
    bool PrevWasName = false;

    // Reads one token at pos. At the end of the text yields tkEndOfText with
    // an empty token and leaves pos unchanged.
    void GetToken(std::string_view text, std::size_t& pos, TTokenKind& kind, std::string_view& token);

    // Reads tokens until one that is not a comment, space or line end, and
    // returns that one; the skipped tokens are lost to the caller.
    void NonSpaceToken(std::string_view text, std::size_t& pos, TTokenKind& kind, std::string_view& token);

    // Reads a possibly dotted name (Ada.Text_IO), dropping layout between its
    // parts. On return pos stands just past the last name part, but kind is
    // that of the token looked at after it. When the first significant token
    // is not a word or string, that token is consumed and token is empty.
    // The name is built from its parts, so it is a string of its own.
    void PrefixedToken(std::string_view text, std::size_t& pos, TTokenKind& kind, std::string& token);
};

}  // namespace adatools

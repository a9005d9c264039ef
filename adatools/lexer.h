// The Ada lexer of the layout tools: every byte of a text belongs to exactly
// one token, so joining the tokens gives the text back unchanged.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "adatools/lexer_scan.h"
#include "adatools/reserved_words.h"
#include "adatools/token_kind.h"

namespace adatools {

// True when word, with the ASCII letters A to Z lowered, is one of the 69
// reserved words of Ada 95. Any other difference (a non-ASCII letter, a
// trailing blank) never matches.
bool ReservedWord(std::string_view word);

// The reserved word that word is by the same comparison, or Reserved::None.
Reserved FindReservedWord(std::string_view word);

// Lowers the ASCII letters A to Z only; every other byte is kept.
std::string LowerAscii(std::string_view text);

// Appends LowerAscii(text) to out, with no string of its own in between.
void AppendLowerAscii(std::string& out, std::string_view text);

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
    // Note: always inline, so that a caller's loop reads words and blanks,
    // most of the tokens of a text, without a call; a copy of its own would
    // save and restore half the registers on every token.
    [[gnu::always_inline]] inline void GetToken(std::string_view text, std::size_t& pos, TTokenKind& kind, std::string_view& token);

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

namespace lexer_scan {

// Reads a token that does not start with a letter, a blank, a line end or a
// one-byte delimiter: the rules of GetToken for every other first byte, of
// class cls, at start. On entry end is start + 1; sets it one past the token,
// and prevWasName as the token leaves it.
TTokenKind ReadOtherToken(std::string_view text, std::size_t start, Start cls, std::size_t& end, bool& prevWasName);

}  // namespace lexer_scan

// The last step sets PrevWasName in each branch: true after a word that is
// not reserved and after ")", false after any other token that is not
// layout, unchanged by layout.
inline void Lexer::GetToken(std::string_view text, std::size_t& pos, TTokenKind& kind, std::string_view& token)
{
    using namespace lexer_scan;
    // 0-based; a position of 0 wraps round to beyond any text.
    const std::size_t start = pos - 1;
    if (start >= text.size()) [[unlikely]] {
        kind = tkEndOfText;
        token = {};
        PrevWasName = false;
        return;
    }
    std::size_t end = start + 1;  // one past the token's last byte, 0-based
    const Start cls = StartOf(text[start]);
    if (cls == Start::Letter) {
        kind = tkWord;
        end = WordEnd(text, end);
        const std::size_t size = end - start;
        PrevWasName = size < kShortestReservedWord || size > kLongestReservedWord ||
                      ReservedAt(text, start, size) == Reserved::None;
    } else if (cls == Start::Space) {
        kind = tkSpace;
        end = BlankEnd(text, end);
    } else if (cls == Start::LineEnd) {
        kind = tkLineEnd;
        end = RunEnd(text, end, kLineEndByte);
    } else if (cls == Start::Other) {
        kind = tkDelimiter;
        PrevWasName = text[start] == ')';
    } else {
        kind = ReadOtherToken(text, start, cls, end, PrevWasName);
    }
    token = std::string_view(text.data() + start, end - start);
    pos = end + 1;
}

}  // namespace adatools

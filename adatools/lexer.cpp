/*
 * Holds the out-of-line part of the lexer: the rules for the less common first bytes, the readers
 * that skip layout, and the entry points for reserved words and ASCII lowering. GetToken, inline
 * in the header, calls ReadOtherToken for a hyphen, quote, pair delimiter, apostrophe or digit.
 * NonSpaceToken loops over GetToken, and PrefixedToken builds on NonSpaceToken. Between calls they
 * share only PrevWasName and the caller's position, so tokens must be read in text order for
 * apostrophes to be told apart.
 */
#include "adatools/lexer.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#include "adatools/lexer_scan.h"
#include "adatools/reserved_words.h"

namespace adatools {
namespace {

using namespace lexer_scan;

// Two bytes are the most that join: ":==" is read as ":=" and then "=".
bool IsDelimiterPair(unsigned char a, unsigned char b)
{
    switch (a) {
    case '*': return b == '*';
    case '.': return b == '.';
    case '/': return b == '=';
    case ':': return b == '=';
    case '<': return b == '<' || b == '=' || b == '>';
    case '=': return b == '>';
    case '>': return b == '=' || b == '>';
    default: return false;
    }
}

// The end of a comment whose second hyphen is at from: the first CR or LF
// after it, or the end of the text. Ada lines are short next to the text, so
// the CR is looked for only before the LF that memchr found.
std::size_t CommentEnd(std::string_view text, std::size_t from)
{
    // Offsets count from the second hyphen. For "--x" CR LF, from is 1, the LF is at offset 3 and
    // the CR at 2, so the result is 3 and both line-end bytes are left for the next token.
    const char* const first = text.data() + from;
    const std::size_t rest = text.size() - from;
    const void* lf = std::memchr(first, kLF, rest);
    const std::size_t upToLf = lf ? static_cast<std::size_t>(static_cast<const char*>(lf) - first) : rest;
    const void* cr = std::memchr(first, kCR, upToLf);
    const std::size_t upToEnd = cr ? static_cast<std::size_t>(static_cast<const char*>(cr) - first) : upToLf;
    return from + upToEnd;
}

}  // namespace

// The text must not be a view into out, because the resize may move the buffer.
void AppendLowerAscii(std::string& out, std::string_view text)
{
    const std::size_t at = out.size();
    out.resize(at + text.size());
    char* lowered = out.data() + at;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        lowered[i] = (c >= 'A' && c <= 'Z') ? static_cast<char>(c + ('a' - 'A')) : c;
    }
}

std::string LowerAscii(std::string_view text)
{
    std::string lowered;
    AppendLowerAscii(lowered, text);
    return lowered;
}

Reserved FindReservedWord(std::string_view word)
{
    // This test must come first: the copying probe puts the word into a 16-byte buffer without
    // checking its size.
    if (!IsReservedSize(word.size()))
        return Reserved::None;
    return FindReservedCopied(word);
}

bool ReservedWord(std::string_view word) { return FindReservedWord(word) != Reserved::None; }

namespace lexer_scan {

// Since end enters past the first byte and only moves forward, no token is empty. A comment leaves
// prevWasName alone, as layout must.
TTokenKind ReadOtherToken(std::string_view text, std::size_t start, Start cls, std::size_t& end, bool& prevWasName)
{
    const std::size_t length = text.size();
    const auto at = [text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char c = at(start);
    TTokenKind kind = tkDelimiter;
    switch (cls) {
    case Start::Letter:  // read by GetToken itself
    case Start::Space:
    case Start::LineEnd:
    case Start::Other:
        break;
    case Start::Hyphen:
        if (end < length && at(end) == '-') {
            kind = tkComment;
            end = CommentEnd(text, end);
        } else {
            kind = tkDelimiter;
            prevWasName = false;
        }
        break;
    case Start::StringQuote:
        kind = tkString;
        prevWasName = false;
        for (;;) {
            // For "a""b" the scan stops at the second quote, steps over the doubled pair and goes
            // on to the last one, giving one token of six bytes.
            while (end < length && at(end) >= 32 && at(end) != c)
                ++end;
            if (end >= length || at(end) != c)
                break;  // a control byte or the end of the text: unterminated
            ++end;      // the closing delimiter
            if (end >= length || at(end) != c)
                break;
            ++end;      // a doubled delimiter inside the literal
        }
        break;
    case Start::PairStart:
        kind = tkDelimiter;
        prevWasName = false;
        if (end < length && IsDelimiterPair(c, at(end)))
            ++end;
        break;
    case Start::Apostrophe:
        kind = tkDelimiter;
        // In X'('a') the first apostrophe follows a name, so it is a tick; without that test '('
        // would be taken as a literal.
        if (!prevWasName && start + 2 < length && at(start + 2) == '\'') {
            kind = tkCharacter;
            end = start + 3;
        }
        prevWasName = false;
        break;
    case Start::Digit:
        kind = tkNumber;
        prevWasName = false;
        end = RunEnd(text, end, kNumberByte);
        break;
    }
    return kind;
}

}  // namespace lexer_scan

void Lexer::NonSpaceToken(std::string_view text, std::size_t& pos, TTokenKind& kind, std::string_view& token)
{
    do
        GetToken(text, pos, kind, token);
    while (IsLayout(kind));
}

void Lexer::PrefixedToken(std::string_view text, std::size_t& pos, TTokenKind& kind, std::string& token)
{
    const std::size_t p0 = pos;
    std::string_view part;
    NonSpaceToken(text, pos, kind, part);
    if (kind != tkWord && kind != tkString) {
        token.clear();
        return;
    }
    // The first read was only a probe. Reading a word or string again gives the same token, as
    // neither depends on PrevWasName.
    pos = p0;
    std::string result;
    do {
        NonSpaceToken(text, pos, kind, part);
        if (kind == tkWord || kind == tkString) {
            result += part;
            // Remembers the end of this part, so that a following token other than "." can be
            // handed back.
            const std::size_t p1 = pos;
            NonSpaceToken(text, pos, kind, part);
            if (part == ".")
                result += '.';
            else
                pos = p1;
        }
    } while (part == ".");
    token = std::move(result);
}

}  // namespace adatools

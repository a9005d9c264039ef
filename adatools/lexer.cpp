#include "lexer.h"

#include <algorithm>
#include <array>

namespace adatools {
namespace {

constexpr unsigned char kCR = 13;
constexpr unsigned char kLF = 10;

bool IsLineEnd(unsigned char c) { return c == kCR || c == kLF; }
bool IsSpace(unsigned char c) { return c <= 32 && !IsLineEnd(c); }
bool IsAsciiLetter(unsigned char c) { return (c | 0x20) >= 'a' && (c | 0x20) <= 'z'; }
bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }
bool IsWordChar(unsigned char c) { return IsAsciiLetter(c) || IsDigit(c) || c == '_'; }
bool IsNumberChar(unsigned char c)
{
    return IsWordChar(c) || c == '#' || c == ':' || c == '.' || c == '+' || c == '-';
}
bool StartsDelimiterPair(unsigned char c)
{
    return c == '*' || c == '.' || c == '/' || c == ':' || c == '<' || c == '=' || c == '>';
}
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

// The reserved words of Ada 95, grouped by length and sorted within a group,
// so a lookup compares against a handful of candidates at most.
constexpr std::array<std::string_view, 69> kReservedWords = {
    "at",        "do",        "if",        "in",        "is",        "of",        "or",
    "abs",       "all",       "and",       "end",       "for",       "mod",       "new",
    "not",       "out",       "rem",       "use",       "xor",       "body",      "case",
    "else",      "exit",      "goto",      "loop",      "null",      "task",      "then",
    "type",      "when",      "with",      "abort",     "array",     "begin",     "delay",
    "delta",     "elsif",     "entry",     "raise",     "range",     "until",     "while",
    "accept",    "access",    "digits",    "others",    "pragma",    "record",    "return",
    "select",    "tagged",    "aliased",   "declare",   "generic",   "limited",   "package",
    "private",   "renames",   "requeue",   "reverse",   "subtype",   "abstract",  "constant",
    "function",  "separate",  "exception", "procedure", "protected", "terminate",
};
constexpr std::size_t kLongestReservedWord = 9;

// kGroupStart[n] is the index of the first reserved word of length n or more.
constexpr std::array<std::size_t, kLongestReservedWord + 2> kGroupStart = [] {
    std::array<std::size_t, kLongestReservedWord + 2> start{};
    for (std::size_t n = 0; n < start.size(); ++n) {
        std::size_t i = 0;
        while (i < kReservedWords.size() && kReservedWords[i].size() < n)
            ++i;
        start[n] = i;
    }
    return start;
}();

}  // namespace

std::string LowerAscii(std::string_view text)
{
    std::string lowered(text);
    for (char& c : lowered)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c + ('a' - 'A'));
    return lowered;
}

bool ReservedWord(std::string_view word)
{
    if (word.size() < 2 || word.size() > kLongestReservedWord)
        return false;
    char lowered[kLongestReservedWord];
    for (std::size_t i = 0; i < word.size(); ++i) {
        char c = word[i];
        lowered[i] = (c >= 'A' && c <= 'Z') ? static_cast<char>(c + ('a' - 'A')) : c;
    }
    const std::string_view key(lowered, word.size());
    const auto first = kReservedWords.begin() + kGroupStart[word.size()];
    const auto last = kReservedWords.begin() + kGroupStart[word.size() + 1];
    return std::binary_search(first, last, key);
}

void Lexer::GetToken(const std::string& text, int& pos, TTokenKind& kind, std::string& token)
{
    kind = tkEndOfText;
    const std::size_t length = text.size();
    if (pos < 1 || static_cast<std::size_t>(pos) > length) {
        token.clear();
        NoteToken(kind, token);
        return;
    }
    const auto at = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const std::size_t start = static_cast<std::size_t>(pos) - 1;
    std::size_t end = start + 1;  // one past the token's last byte, 0-based
    const unsigned char c = at(start);

    if (IsLineEnd(c)) {
        kind = tkLineEnd;
        while (end < length && IsLineEnd(at(end)))
            ++end;
    } else if (c <= 32) {
        kind = tkSpace;
        while (end < length && IsSpace(at(end)))
            ++end;
    } else if (c == '-' && end < length && at(end) == '-') {
        kind = tkComment;
        while (end < length && !IsLineEnd(at(end)))
            ++end;
    } else if (c == '"' || c == '%') {
        kind = tkString;
        for (;;) {
            while (end < length && at(end) >= 32 && at(end) != c)
                ++end;
            if (end >= length || at(end) != c)
                break;  // a control byte or the end of the text: unterminated
            ++end;      // the closing delimiter
            if (end >= length || at(end) != c)
                break;
            ++end;      // a doubled delimiter inside the literal
        }
    } else if (StartsDelimiterPair(c)) {
        kind = tkDelimiter;
        if (end < length && IsDelimiterPair(c, at(end)))
            ++end;
    } else if (c == '\'' && !PrevWasName) {
        if (start + 2 < length && at(start + 2) == '\'') {
            kind = tkCharacter;
            end = start + 3;
        } else {
            kind = tkDelimiter;
        }
    } else if (IsDigit(c)) {
        kind = tkNumber;
        while (end < length && IsNumberChar(at(end)))
            ++end;
    } else if (IsAsciiLetter(c)) {
        kind = tkWord;
        while (end < length && IsWordChar(at(end)))
            ++end;
    } else {
        kind = tkDelimiter;
    }

    token.assign(text, start, end - start);
    pos = static_cast<int>(end) + 1;
    NoteToken(kind, token);
}

void Lexer::NoteToken(TTokenKind kind, const std::string& token)
{
    if (IsLayout(kind))
        return;
    PrevWasName = (kind == tkWord && !ReservedWord(token)) || token == ")";
}

void Lexer::NonSpaceToken(const std::string& text, int& pos, TTokenKind& kind, std::string& token)
{
    do
        GetToken(text, pos, kind, token);
    while (IsLayout(kind));
}

void Lexer::PrefixedToken(const std::string& text, int& pos, TTokenKind& kind, std::string& token)
{
    const int p0 = pos;
    NonSpaceToken(text, pos, kind, token);
    if (kind != tkWord && kind != tkString) {
        token.clear();
        return;
    }
    pos = p0;
    std::string result;
    std::string part;
    do {
        NonSpaceToken(text, pos, kind, part);
        if (kind == tkWord || kind == tkString) {
            result += part;
            const int p1 = pos;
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

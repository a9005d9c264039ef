#include "lexer.h"

#include <array>
#include <cstdint>
#include <cstring>

#include "reserved_words.h"

namespace adatools {
namespace {

constexpr unsigned char kCR = 13;
constexpr unsigned char kLF = 10;

// What the first byte of a token makes of it, in the order of the rules of
// GetToken: the first rule that applies to a byte gives its class.
enum class Start : std::uint8_t {
    LineEnd,     // CR or LF
    Space,       // any other byte up to 32
    Hyphen,      // a comment when another hyphen follows
    StringQuote, // " or %
    PairStart,   // * . / : < = >, which may join the next byte
    Apostrophe,  // a character literal or a tick
    Digit,
    Letter,      // A to Z, a to z
    Other,       // a one-byte delimiter
};

// The bytes that continue a token of each kind, as bits of one table.
enum Continues : std::uint8_t {
    kLineEndByte = 1,  // CR, LF
    kSpaceByte = 2,    // up to 32, but not CR or LF
    kWordByte = 4,     // letters, digits, underscore
    kNumberByte = 8,   // word bytes and # : . + -
};

struct ByteTables {
    std::array<Start, 256> start{};
    std::array<std::uint8_t, 256> continues{};
};

constexpr ByteTables kBytes = [] {
    ByteTables t;
    for (unsigned c = 0; c < 256; ++c) {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        const bool digit = c >= '0' && c <= '9';
        const bool lineEnd = c == kCR || c == kLF;
        Start start = Start::Other;
        if (lineEnd)
            start = Start::LineEnd;
        else if (c <= 32)
            start = Start::Space;
        else if (c == '-')
            start = Start::Hyphen;
        else if (c == '"' || c == '%')
            start = Start::StringQuote;
        else if (c == '*' || c == '.' || c == '/' || c == ':' || c == '<' || c == '=' || c == '>')
            start = Start::PairStart;
        else if (c == '\'')
            start = Start::Apostrophe;
        else if (digit)
            start = Start::Digit;
        else if (letter)
            start = Start::Letter;
        t.start[c] = start;

        std::uint8_t bits = 0;
        if (lineEnd)
            bits |= kLineEndByte;
        if (c <= 32 && !lineEnd)
            bits |= kSpaceByte;
        if (letter || digit || c == '_')
            bits |= kWordByte | kNumberByte;
        if (c == '#' || c == ':' || c == '.' || c == '+' || c == '-')
            bits |= kNumberByte;
        t.continues[c] = bits;
    }
    return t;
}();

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
    const char* const first = text.data() + from;
    const std::size_t rest = text.size() - from;
    const void* lf = std::memchr(first, kLF, rest);
    const std::size_t upToLf = lf ? static_cast<std::size_t>(static_cast<const char*>(lf) - first) : rest;
    const void* cr = std::memchr(first, kCR, upToLf);
    const std::size_t upToEnd = cr ? static_cast<std::size_t>(static_cast<const char*>(cr) - first) : upToLf;
    return from + upToEnd;
}

// A perfect hash of the reserved words: the first, third (the second in a
// two-letter word) and last letters and the length, mixed by one multiply,
// give each of the 69 words its own slot of 256. The letters are lowered by
// setting bit 5, which is exact for letters; what it does to other bytes
// only changes the slot probed, and the comparison then rejects the word.
constexpr std::uint32_t kHashMultiplier = 0x584303DBu;

constexpr std::uint8_t HashSlot(unsigned char first, unsigned char third, unsigned char last, std::size_t size)
{
    const std::uint32_t key = std::uint32_t{first} | std::uint32_t{third} << 8 | std::uint32_t{last} << 16 |
                              static_cast<std::uint32_t>(size) << 24;
    return static_cast<std::uint8_t>((key * kHashMultiplier) >> 24);
}

constexpr std::uint8_t HashSlot(std::string_view word)
{
    const auto at = [word](std::size_t i) { return static_cast<unsigned char>(word[i] | 0x20); };
    const std::size_t size = word.size();
    return HashSlot(at(0), at(size > 2 ? 2 : size - 1), at(size - 1), size);
}

constexpr std::array<Reserved, 256> kReservedSlots = [] {
    std::array<Reserved, 256> slots{};
    for (std::size_t i = 0; i < kReservedWords.size(); ++i)
        slots[HashSlot(kReservedWords[i])] = static_cast<Reserved>(i + 1);
    return slots;
}();

constexpr bool EveryWordHasItsOwnSlot()
{
    for (const std::string_view word : kReservedWords)
        if (ReservedText(kReservedSlots[HashSlot(word)]) != word)
            return false;
    return true;
}
static_assert(EveryWordHasItsOwnSlot(), "the reserved-word hash has a collision");

}  // namespace

std::string LowerAscii(std::string_view text)
{
    std::string lowered(text);
    for (char& c : lowered)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c + ('a' - 'A'));
    return lowered;
}

Reserved FindReservedWord(std::string_view word)
{
    if (word.size() < kShortestReservedWord || word.size() > kLongestReservedWord)
        return Reserved::None;
    const Reserved found = kReservedSlots[HashSlot(word)];
    const std::string_view candidate = ReservedText(found);
    if (candidate.size() != word.size())
        return Reserved::None;
    // The candidate is all lower-case letters, and for those setting bit 5
    // of a byte matches exactly the byte itself and its upper-case letter.
    for (std::size_t i = 0; i < word.size(); ++i)
        if ((word[i] | 0x20) != candidate[i])
            return Reserved::None;
    return found;
}

bool ReservedWord(std::string_view word) { return FindReservedWord(word) != Reserved::None; }

void Lexer::GetToken(std::string_view text, std::size_t& pos, TTokenKind& kind, std::string_view& token)
{
    kind = tkEndOfText;
    const std::size_t length = text.size();
    if (pos < 1 || pos > length) {
        token = {};
        NoteToken(kind, token);
        return;
    }
    const auto at = [text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const auto takeWhile = [&](std::size_t i, std::uint8_t bits) {
        while (i < length && (kBytes.continues[at(i)] & bits) != 0)
            ++i;
        return i;
    };
    const std::size_t start = pos - 1;
    std::size_t end = start + 1;  // one past the token's last byte, 0-based
    const unsigned char c = at(start);

    switch (kBytes.start[c]) {
    case Start::LineEnd:
        kind = tkLineEnd;
        end = takeWhile(end, kLineEndByte);
        break;
    case Start::Space:
        kind = tkSpace;
        end = takeWhile(end, kSpaceByte);
        break;
    case Start::Hyphen:
        kind = tkDelimiter;
        if (end < length && at(end) == '-') {
            kind = tkComment;
            end = CommentEnd(text, end);
        }
        break;
    case Start::StringQuote:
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
        break;
    case Start::PairStart:
        kind = tkDelimiter;
        if (end < length && IsDelimiterPair(c, at(end)))
            ++end;
        break;
    case Start::Apostrophe:
        kind = tkDelimiter;
        if (!PrevWasName && start + 2 < length && at(start + 2) == '\'') {
            kind = tkCharacter;
            end = start + 3;
        }
        break;
    case Start::Digit:
        kind = tkNumber;
        end = takeWhile(end, kNumberByte);
        break;
    case Start::Letter:
        kind = tkWord;
        end = takeWhile(end, kWordByte);
        break;
    case Start::Other:
        kind = tkDelimiter;
        break;
    }

    token = text.substr(start, end - start);
    pos = end + 1;
    NoteToken(kind, token);
}

void Lexer::NoteToken(TTokenKind kind, std::string_view token)
{
    if (IsLayout(kind))
        return;
    PrevWasName = kind == tkWord ? !ReservedWord(token) : kind == tkDelimiter && token.size() == 1 && token[0] == ')';
}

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
    pos = p0;
    std::string result;
    do {
        NonSpaceToken(text, pos, kind, part);
        if (kind == tkWord || kind == tkString) {
            result += part;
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

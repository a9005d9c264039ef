#include "lexer.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// The end of the run of bytes with the given bits that starts at from.
std::size_t RunEnd(std::string_view text, std::size_t from, std::uint8_t bits)
{
    const std::size_t length = text.size();
    while (from < length && (kBytes.continues[static_cast<unsigned char>(text[from])] & bits) != 0)
        ++from;
    return from;
}

#if defined(__SSE2__)
// Word and blank runs are found 16 bytes at a time while 16 bytes are left;
// the rest of the text goes byte by byte. A run of n bytes then costs one
// unpredictable branch instead of n.
constexpr std::size_t kBlock = 16;

__m128i Bytes(char value) { return _mm_set1_epi8(value); }

// Bit i set when byte i of the block continues a word.
unsigned WordMask(__m128i v)
{
    const __m128i lowered = _mm_or_si128(v, Bytes(0x20));
    const __m128i letter = _mm_and_si128(_mm_cmpgt_epi8(lowered, Bytes('a' - 1)), _mm_cmplt_epi8(lowered, Bytes('z' + 1)));
    const __m128i digit = _mm_and_si128(_mm_cmpgt_epi8(v, Bytes('0' - 1)), _mm_cmplt_epi8(v, Bytes('9' + 1)));
    const __m128i underscore = _mm_cmpeq_epi8(v, Bytes('_'));
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(_mm_or_si128(letter, digit), underscore)));
}

// Bit i set when byte i of the block is a blank: 0 to 32, but not CR or LF.
// Bytes of 128 and more are negative as signed bytes and are excluded first.
unsigned BlankMask(__m128i v)
{
    const __m128i low = _mm_and_si128(_mm_cmpgt_epi8(v, Bytes(-1)), _mm_cmplt_epi8(v, Bytes(33)));
    const __m128i lineEnd = _mm_or_si128(_mm_cmpeq_epi8(v, Bytes(static_cast<char>(kCR))),
                                         _mm_cmpeq_epi8(v, Bytes(static_cast<char>(kLF))));
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_andnot_si128(lineEnd, low)));
}

template <unsigned (*Mask)(__m128i)>
std::size_t BlockRunEnd(std::string_view text, std::size_t from, std::uint8_t bits)
{
    while (from + kBlock <= text.size()) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + from));
        const unsigned stop = ~Mask(v) & 0xFFFFu;
        if (stop != 0)
            return from + static_cast<std::size_t>(__builtin_ctz(stop));
        from += kBlock;
    }
    return RunEnd(text, from, bits);
}

std::size_t WordEnd(std::string_view text, std::size_t from) { return BlockRunEnd<WordMask>(text, from, kWordByte); }
std::size_t BlankEnd(std::string_view text, std::size_t from) { return BlockRunEnd<BlankMask>(text, from, kSpaceByte); }
#else
std::size_t WordEnd(std::string_view text, std::size_t from) { return RunEnd(text, from, kWordByte); }
std::size_t BlankEnd(std::string_view text, std::size_t from) { return RunEnd(text, from, kSpaceByte); }
#endif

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

constexpr unsigned char Lowered(char c) { return static_cast<unsigned char>(c | 0x20); }

constexpr std::uint8_t HashSlot(const char* word, std::size_t size)
{
    return HashSlot(Lowered(word[0]), Lowered(word[size > 2 ? 2 : size - 1]), Lowered(word[size - 1]), size);
}

// The word of a slot, for a comparison of eight bytes at once: its first
// eight bytes as one little-endian number (zeros past its end), its ninth
// byte, and its size (0 for a free slot).
struct ReservedSlot {
    std::uint64_t head = 0;
    unsigned char ninth = 0;
    std::uint8_t size = 0;
    Reserved word = Reserved::None;
};
static_assert(std::endian::native == std::endian::little, "ReservedSlot::head is little-endian");
static_assert(kLongestReservedWord <= 9, "a reserved word must fit head and ninth");

constexpr std::array<ReservedSlot, 256> kReservedSlots = [] {
    std::array<ReservedSlot, 256> slots{};
    for (std::size_t i = 0; i < kReservedWords.size(); ++i) {
        const std::string_view text = kReservedWords[i];
        ReservedSlot& slot = slots[HashSlot(text.data(), text.size())];
        for (std::size_t b = 0; b < text.size() && b < 8; ++b)
            slot.head |= std::uint64_t{static_cast<unsigned char>(text[b])} << (8 * b);
        slot.ninth = text.size() > 8 ? static_cast<unsigned char>(text[8]) : 0;
        slot.size = static_cast<std::uint8_t>(text.size());
        slot.word = static_cast<Reserved>(i + 1);
    }
    return slots;
}();

constexpr bool EveryWordHasItsOwnSlot()
{
    for (const std::string_view word : kReservedWords)
        if (ReservedText(kReservedSlots[HashSlot(word.data(), word.size())].word) != word)
            return false;
    return true;
}
static_assert(EveryWordHasItsOwnSlot(), "the reserved-word hash has a collision");

// The reserved word at word, of size bytes (2 to 9), where 16 bytes can be
// read from word on. Setting bit 5 of every byte turns exactly the word's
// letters and their upper-case forms into the slot's lower-case letters;
// any other byte never becomes a letter.
inline Reserved FindReservedIn16(const char* word, std::size_t size)
{
    const ReservedSlot& slot = kReservedSlots[HashSlot(word, size)];
    if (slot.size != size)
        return Reserved::None;
    std::uint64_t head;
    std::memcpy(&head, word, sizeof head);
    head |= 0x2020202020202020u;
    if (size < 8)
        head &= (std::uint64_t{1} << (8 * size)) - 1;
    if (head != slot.head || (size > 8 && Lowered(word[8]) != slot.ninth))
        return Reserved::None;
    return slot.word;
}

bool IsReservedSize(std::size_t size) { return size >= kShortestReservedWord && size <= kLongestReservedWord; }

// The reserved word of 2 to 9 bytes word, copied where 16 bytes can be read.
Reserved FindReservedCopied(std::string_view word)
{
    char padded[16] = {};
    std::memcpy(padded, word.data(), word.size());
    return FindReservedIn16(padded, word.size());
}

// The word of size bytes at start of text, as FindReservedWord finds it,
// read in place when 16 bytes are left.
inline Reserved ReservedAt(std::string_view text, std::size_t start, std::size_t size)
{
    if (!IsReservedSize(size))
        return Reserved::None;
    if (start + 16 <= text.size())
        return FindReservedIn16(text.data() + start, size);
    return FindReservedCopied(text.substr(start, size));
}

// Reads a token that does not start with a letter or a blank: the rules of
// GetToken for every other first byte c, at start. Sets end one past the
// token and prevWasName as the token leaves it.
TTokenKind ReadOtherToken(std::string_view text, std::size_t start, Start cls, std::size_t& end, bool& prevWasName)
{
    const std::size_t length = text.size();
    const auto at = [text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char c = at(start);
    TTokenKind kind = tkDelimiter;
    switch (cls) {
    case Start::Letter:  // read by GetToken itself
    case Start::Space:
        break;
    case Start::LineEnd:
        kind = tkLineEnd;
        end = RunEnd(text, end, kLineEndByte);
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
    case Start::Other:
        kind = tkDelimiter;
        prevWasName = c == ')';
        break;
    }
    return kind;
}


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
    if (!IsReservedSize(word.size()))
        return Reserved::None;
    return FindReservedCopied(word);
}

bool ReservedWord(std::string_view word) { return FindReservedWord(word) != Reserved::None; }

// The last step sets PrevWasName in each branch: true after a word that is
// not reserved and after ")", false after any other token that is not
// layout, unchanged by layout.
void Lexer::GetToken(std::string_view text, std::size_t& pos, TTokenKind& kind, std::string_view& token)
{
    // 0-based; a position of 0 wraps round to beyond any text.
    const std::size_t start = pos - 1;
    if (start >= text.size()) {
        kind = tkEndOfText;
        token = {};
        PrevWasName = false;
        return;
    }
    std::size_t end = start + 1;  // one past the token's last byte, 0-based

    // Words and blanks are most of the tokens of a text: they are tested
    // first, by branches that predict better than one jump through a table.
    const Start cls = kBytes.start[static_cast<unsigned char>(text[start])];
    if (cls == Start::Letter) {
        kind = tkWord;
        end = WordEnd(text, end);
        PrevWasName = ReservedAt(text, start, end - start) == Reserved::None;
    } else if (cls == Start::Space) {
        kind = tkSpace;
        end = BlankEnd(text, end);
    } else {
        kind = ReadOtherToken(text, start, cls, end, PrevWasName);
    }
    token = std::string_view(text.data() + start, end - start);
    pos = end + 1;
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

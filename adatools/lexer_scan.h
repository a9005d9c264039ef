// The byte classes, run scans and reserved-word probe of the lexer. They live
// in a header so that Lexer::GetToken, inline, reads words and blanks in its
// caller's own loop.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "adatools/reserved_words.h"

namespace adatools::lexer_scan {

inline constexpr unsigned char kCR = 13;
inline constexpr unsigned char kLF = 10;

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

inline constexpr ByteTables kBytes = [] {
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

inline Start StartOf(char c) { return kBytes.start[static_cast<unsigned char>(c)]; }

// The end of the run of bytes with the given bits that starts at from.
inline std::size_t RunEnd(std::string_view text, std::size_t from, std::uint8_t bits)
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
inline constexpr std::size_t kBlock = 16;

inline __m128i Bytes(char value) { return _mm_set1_epi8(value); }

// Bit i set when byte i of the block continues a word.
inline unsigned WordMask(__m128i v)
{
    const __m128i lowered = _mm_or_si128(v, Bytes(0x20));
    const __m128i letter = _mm_and_si128(_mm_cmpgt_epi8(lowered, Bytes('a' - 1)), _mm_cmplt_epi8(lowered, Bytes('z' + 1)));
    const __m128i digit = _mm_and_si128(_mm_cmpgt_epi8(v, Bytes('0' - 1)), _mm_cmplt_epi8(v, Bytes('9' + 1)));
    const __m128i underscore = _mm_cmpeq_epi8(v, Bytes('_'));
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(_mm_or_si128(letter, digit), underscore)));
}

// Bit i set when byte i of the block is a blank: 0 to 32, but not CR or LF.
// Bytes of 128 and more are negative as signed bytes and are excluded first.
inline unsigned BlankMask(__m128i v)
{
    const __m128i low = _mm_and_si128(_mm_cmpgt_epi8(v, Bytes(-1)), _mm_cmplt_epi8(v, Bytes(33)));
    const __m128i lineEnd = _mm_or_si128(_mm_cmpeq_epi8(v, Bytes(static_cast<char>(kCR))),
                                         _mm_cmpeq_epi8(v, Bytes(static_cast<char>(kLF))));
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_andnot_si128(lineEnd, low)));
}

template <unsigned (*Mask)(__m128i)>
inline std::size_t BlockRunEnd(std::string_view text, std::size_t from, std::uint8_t bits)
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

inline std::size_t WordEnd(std::string_view text, std::size_t from) { return BlockRunEnd<WordMask>(text, from, kWordByte); }
inline std::size_t BlankEnd(std::string_view text, std::size_t from) { return BlockRunEnd<BlankMask>(text, from, kSpaceByte); }
#else
inline std::size_t WordEnd(std::string_view text, std::size_t from) { return RunEnd(text, from, kWordByte); }
inline std::size_t BlankEnd(std::string_view text, std::size_t from) { return RunEnd(text, from, kSpaceByte); }
#endif

// A perfect hash of the reserved words: the first, third (the second in a
// two-letter word) and last letters and the length, mixed by one multiply,
// give each of the 69 words its own slot of 256. The letters are lowered by
// setting bit 5, which is exact for letters; what it does to other bytes
// only changes the slot probed, and the comparison then rejects the word.
inline constexpr std::uint32_t kHashMultiplier = 0x584303DBu;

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

inline constexpr std::array<ReservedSlot, 256> kReservedSlots = [] {
    std::array<ReservedSlot, 256> table{};
    for (std::size_t i = 0; i < kReservedWords.size(); ++i) {
        const std::string_view text = kReservedWords[i];
        ReservedSlot& slot = table[HashSlot(text.data(), text.size())];
        for (std::size_t b = 0; b < text.size() && b < 8; ++b)
            slot.head |= std::uint64_t{static_cast<unsigned char>(text[b])} << (8 * b);
        slot.ninth = text.size() > 8 ? static_cast<unsigned char>(text[8]) : 0;
        slot.size = static_cast<std::uint8_t>(text.size());
        slot.word = static_cast<Reserved>(i + 1);
    }
    return table;
}();

consteval bool EveryWordHasItsOwnSlot()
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

inline bool IsReservedSize(std::size_t size) { return size >= kShortestReservedWord && size <= kLongestReservedWord; }

// The reserved word of 2 to 9 bytes word, copied where 16 bytes can be read.
inline Reserved FindReservedCopied(std::string_view word)
{
    char padded[16] = {};
    std::memcpy(padded, word.data(), word.size());
    return FindReservedIn16(padded, word.size());
}

// The reserved word of size bytes (2 to 9) at start of text, as
// FindReservedWord finds it.
inline Reserved ReservedAt(std::string_view text, std::size_t start, std::size_t size)
{
    if (start + 16 <= text.size())
        return FindReservedIn16(text.data() + start, size);
    return FindReservedCopied(text.substr(start, size));
}

}  // namespace adatools::lexer_scan

// The tokens that the reformatter's layout rules name, as one small enum, so
// that a rule compares a token by value instead of by its text, and tests a
// list of tokens as one bit set.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "adatools/reserved_words.h"
#include "adatools/token_kind.h"

namespace adatools {

// X-macro: the delimiters the rules name; each entry is the enum value and
// the delimiter's text.
#define ADATOOLS_RULE_DELIMITERS(X) \
    X(LeftParen, "(")               \
    X(RightParen, ")")              \
    X(Semicolon, ";")               \
    X(Colon, ":")                   \
    X(Apostrophe, "'")              \
    X(Arrow, "=>")                  \
    X(Box, "<>")                    \
    X(LabelStart, "<<")             \
    X(LabelEnd, ">>")

// Every reserved word is a rule token of its own, numbered and named as in
// the one list of reserved words; then the reserved words that came after
// Ada 95, which no rule names, as one value; then the delimiters.
enum class RuleToken : unsigned char {
    Other = static_cast<unsigned char>(Reserved::None),  // any other token, and the empty token
#define ADATOOLS_RULE_WORD_VALUE(name, text) name = static_cast<unsigned char>(Reserved::name),
    ADATOOLS_RESERVED_WORDS(ADATOOLS_RULE_WORD_VALUE)
#undef ADATOOLS_RULE_WORD_VALUE
    LaterReservedWord,
#define ADATOOLS_RULE_DELIMITER_VALUE(name, text) name,
    ADATOOLS_RULE_DELIMITERS(ADATOOLS_RULE_DELIMITER_VALUE)
#undef ADATOOLS_RULE_DELIMITER_VALUE
};

// True for the reserved words, of Ada 95 and later: the words written in
// lower case.
constexpr bool IsReservedWord(RuleToken token)
{
    return token != RuleToken::Other && token <= RuleToken::LaterReservedWord;
}

// The rule token that a token of the given kind and text stands for. Words
// are compared with their ASCII letters lowered, so END and End are End;
// delimiters exactly. Every other kind, and any text not in the lists, is
// Other. The reserved words that came after Ada 95 ("interface",
// "overriding", "synchronized", "some") are LaterReservedWord: the lexer
// knows the 69 of Ada 95 only, so that text written for Ada 95 may use
// these four as names.
RuleToken ClassifyRuleToken(TTokenKind kind, std::string_view text);

inline constexpr std::array<std::string_view, 4> kLaterReservedWords = {"interface", "overriding", "synchronized",
                                                                         "some"};

// The same for a word that is not a reserved word of Ada 95, as the lexer
// tells (its PrevWasName after the word): LaterReservedWord or Other.
// ClassifyLaterWord compares with the later words; ClassifyNameWord calls it
// only for a word of the size of one of them.
RuleToken ClassifyLaterWord(std::string_view word);
inline RuleToken ClassifyNameWord(std::string_view word)
{
    // Note: most names have a size that no later reserved word has.
    static constexpr std::uint64_t sizes = [] {
        std::uint64_t mask = 0;
        for (const std::string_view later : kLaterReservedWords)
            mask |= std::uint64_t{1} << later.size();
        return mask;
    }();
    return word.size() < 64 && ((sizes >> word.size()) & 1u) ? ClassifyLaterWord(word) : RuleToken::Other;
}

// The same for a delimiter; ClassifyPairDelimiter for one of two bytes.
RuleToken ClassifyPairDelimiter(std::string_view text);
inline RuleToken ClassifyDelimiter(std::string_view text)
{
    // Note: one-byte delimiters, the most frequent tokens after white space,
    // are found in a table.
    static constexpr std::array<RuleToken, 256> single = [] {
        std::array<RuleToken, 256> table{};
#define ADATOOLS_RULE_DELIMITER_SINGLE(name, delimiter) \
    if (std::string_view(delimiter).size() == 1)        \
        table[static_cast<unsigned char>(delimiter[0])] = RuleToken::name;
        ADATOOLS_RULE_DELIMITERS(ADATOOLS_RULE_DELIMITER_SINGLE)
#undef ADATOOLS_RULE_DELIMITER_SINGLE
        return table;
    }();
    if (text.size() == 1)
        return single[static_cast<unsigned char>(text[0])];
    return ClassifyPairDelimiter(text);
}

// A set of rule tokens, so that a rule tests a whole list at once.
class RuleTokenSet {
public:
    constexpr RuleTokenSet(std::initializer_list<RuleToken> tokens)
    {
        for (const RuleToken token : tokens)
            bits_[Index(token) / 64] |= std::uint64_t{1} << (Index(token) % 64);
    }

    constexpr bool Has(RuleToken token) const
    {
        return (bits_[Index(token) / 64] >> (Index(token) % 64)) & 1u;
    }

private:
    static constexpr unsigned Index(RuleToken token) { return static_cast<unsigned char>(token); }

    std::uint64_t bits_[2] = {0, 0};
};

static_assert(static_cast<unsigned>(RuleToken::LabelEnd) < 128, "a RuleTokenSet holds 128 tokens");

}  // namespace adatools

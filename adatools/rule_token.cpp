#include "rule_token.h"

#include <algorithm>
#include <array>

#include "lexer.h"

namespace adatools {
namespace {

bool EqualsIgnoringAsciiCase(std::string_view text, std::string_view lower)
{
    return text.size() == lower.size() && std::equal(text.begin(), text.end(), lower.begin(), [](char c, char l) {
               return ((c >= 'A' && c <= 'Z') ? static_cast<char>(c + ('a' - 'A')) : c) == l;
           });
}

constexpr std::array<std::string_view, 4> kLaterReservedWords = {"interface", "overriding", "synchronized", "some"};

// The delimiters the rules name, looked up by their first byte: the one-byte
// delimiter it is, and whether some named two-byte delimiter starts with it.
struct FirstByte {
    RuleToken alone = RuleToken::Other;
    bool startsPair = false;
};

constexpr std::array<FirstByte, 256> kByFirstByte = [] {
    std::array<FirstByte, 256> table{};
#define ADATOOLS_RULE_DELIMITER_ENTRY(name, text)                                    \
    if (std::string_view(text).size() == 1)                                          \
        table[static_cast<unsigned char>(text[0])].alone = RuleToken::name;          \
    else                                                                             \
        table[static_cast<unsigned char>(text[0])].startsPair = true;
    ADATOOLS_RULE_DELIMITERS(ADATOOLS_RULE_DELIMITER_ENTRY)
#undef ADATOOLS_RULE_DELIMITER_ENTRY
    return table;
}();

RuleToken ClassifyDelimiter(std::string_view text)
{
    if (text.empty() || text.size() > 2)
        return RuleToken::Other;
    const FirstByte& first = kByFirstByte[static_cast<unsigned char>(text[0])];
    if (text.size() == 1)
        return first.alone;
    if (!first.startsPair)
        return RuleToken::Other;
#define ADATOOLS_RULE_DELIMITER_PAIR(name, delimiter) \
    if (text == delimiter)                            \
        return RuleToken::name;
    ADATOOLS_RULE_DELIMITERS(ADATOOLS_RULE_DELIMITER_PAIR)
#undef ADATOOLS_RULE_DELIMITER_PAIR
    return RuleToken::Other;
}

}  // namespace

RuleToken ClassifyNameWord(std::string_view word)
{
    for (const std::string_view later : kLaterReservedWords)
        if (EqualsIgnoringAsciiCase(word, later))
            return RuleToken::LaterReservedWord;
    return RuleToken::Other;
}

RuleToken ClassifyRuleToken(TTokenKind kind, std::string_view text)
{
    if (kind == tkDelimiter)
        return ClassifyDelimiter(text);
    if (kind != tkWord)
        return RuleToken::Other;
    const Reserved word = FindReservedWord(text);
    return word == Reserved::None ? ClassifyNameWord(text) : static_cast<RuleToken>(word);
}

}  // namespace adatools

/*
 * Turns a token's kind and text into one enum value: delimiters are matched exactly, words first
 * against the Ada 95 list and then against the later reserved words.
 */
#include "adatools/rule_token.h"

#include <algorithm>
#include <array>

#include "adatools/lexer.h"

namespace adatools {
namespace {

bool EqualsIgnoringAsciiCase(std::string_view text, std::string_view lower)
{
    // The size test comes first because std::equal takes no end for lower; only text is folded, so
    // lower must already be in lower case.
    return text.size() == lower.size() && std::equal(text.begin(), text.end(), lower.begin(), [](char c, char l) {
               return ((c >= 'A' && c <= 'Z') ? static_cast<char>(c + ('a' - 'A')) : c) == l;
           });
}

}  // namespace

RuleToken ClassifyLaterWord(std::string_view word)
{
    for (const std::string_view later : kLaterReservedWords)
        if (EqualsIgnoringAsciiCase(word, later))
            return RuleToken::LaterReservedWord;
    return RuleToken::Other;
}

RuleToken ClassifyPairDelimiter(std::string_view text)
{
    if (text.size() != 2)
        return RuleToken::Other;
#define ADATOOLS_RULE_DELIMITER_PAIR(name, delimiter) \
    if (text == delimiter)                            \
        return RuleToken::name;
    // Expands to one test per listed delimiter, so "=>" gives Arrow, while an unlisted pair such
    // as ":=" falls through to Other.
    ADATOOLS_RULE_DELIMITERS(ADATOOLS_RULE_DELIMITER_PAIR)
#undef ADATOOLS_RULE_DELIMITER_PAIR
    return RuleToken::Other;
}

RuleToken ClassifyRuleToken(TTokenKind kind, std::string_view text)
{
    if (kind == tkDelimiter)
        return ClassifyDelimiter(text);
    if (kind != tkWord)
        return RuleToken::Other;
    const Reserved word = FindReservedWord(text);
    // The cast holds because both enums number these words alike: Abort is 1 in each.
    return word == Reserved::None ? ClassifyNameWord(text) : static_cast<RuleToken>(word);
}

}  // namespace adatools

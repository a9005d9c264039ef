/*
 * Pins how a token kind and its text become a RuleToken, and how those tokens are grouped.
 * Classification is checked against the reserved word table first, then against handwritten rows
 * of delimiters and near misses, and the last test turns to sets of tokens. The table and the
 * enumerators must keep the same order, because the first test computes its expected tokens from
 * table positions.
 */
#include "adatools/rule_token.h"

#include <gtest/gtest.h>

using namespace adatools;

namespace {

std::string Upper(std::string text)
{
    // Only a to z are shifted, so other characters pass through unchanged and the locale plays no
    // part.
    for (char& c : text)
        c = static_cast<char>(c >= 'a' && c <= 'z' ? c - ('a' - 'A') : c);
    return text;
}

TEST(ClassifyRuleToken, EveryReservedWordIsItsOwnTokenInAnyLetterCase)
{
    for (std::size_t i = 0; i < kReservedWords.size(); ++i) {
        const std::string word(kReservedWords[i]);
        SCOPED_TRACE(word);
        // Token values follow the table order shifted by one: the word at index 0 must classify as
        // value 1, so no table word takes value 0.
        const auto expected = static_cast<RuleToken>(i + 1);
        EXPECT_EQ(ClassifyRuleToken(tkWord, word), expected);
        EXPECT_EQ(ClassifyRuleToken(tkWord, Upper(word)), expected);
        EXPECT_TRUE(IsReservedWord(expected));
    }
    // The loop compares positions only. These two lines tie spellings to named enumerators, so a
    // table and enum that drift apart here are noticed.
    EXPECT_EQ(ClassifyRuleToken(tkWord, "Begin"), RuleToken::Begin);
    EXPECT_EQ(ClassifyRuleToken(tkWord, "XOR"), RuleToken::Xor);
}

TEST(ClassifyRuleToken, TheLaterReservedWordsAreOneTokenAndReserved)
{
    // Four different words share one token, so a caller cannot tell them apart by the token alone.
    for (const char* word : {"interface", "OVERRIDING", "Synchronized", "some"}) {
        SCOPED_TRACE(word);
        EXPECT_EQ(ClassifyRuleToken(tkWord, word), RuleToken::LaterReservedWord);
        EXPECT_EQ(ClassifyNameWord(word), RuleToken::LaterReservedWord);
    }
    EXPECT_TRUE(IsReservedWord(RuleToken::LaterReservedWord));
}

TEST(ClassifyRuleToken, TheNamedDelimitersAndEverythingElse)
{
    // Words must match as a whole: "begins" and "somewhere" start with reserved words yet stay
    // Other, as does ":=" although ":" has its own token.
    const struct {
        TTokenKind kind;
        const char* text;
        RuleToken token;
    } rows[] = {
        {tkDelimiter, "(", RuleToken::LeftParen},   {tkDelimiter, ")", RuleToken::RightParen},
        {tkDelimiter, ";", RuleToken::Semicolon},   {tkDelimiter, ":", RuleToken::Colon},
        {tkDelimiter, "'", RuleToken::Apostrophe},  {tkDelimiter, "=>", RuleToken::Arrow},
        {tkDelimiter, "<>", RuleToken::Box},        {tkDelimiter, "<<", RuleToken::LabelStart},
        {tkDelimiter, ">>", RuleToken::LabelEnd},   {tkDelimiter, ":=", RuleToken::Other},
        {tkDelimiter, "=", RuleToken::Other},       {tkWord, "begins", RuleToken::Other},
        {tkWord, "Integer", RuleToken::Other},      {tkWord, "somewhere", RuleToken::Other},
        {tkWord, "", RuleToken::Other},             {tkString, "\"is\"", RuleToken::Other},
        {tkComment, "-- is", RuleToken::Other},     {tkCharacter, "';'", RuleToken::Other},
        {tkEndOfText, "", RuleToken::Other},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(ClassifyRuleToken(row.kind, row.text), row.token);
    }
    EXPECT_FALSE(IsReservedWord(RuleToken::Other));
    EXPECT_FALSE(IsReservedWord(RuleToken::LeftParen));
    EXPECT_EQ(ClassifyNameWord("Integer"), RuleToken::Other);
}

TEST(RuleTokenSet, HoldsItsMembersOnBothSidesOfBit64)
{
    constexpr RuleTokenSet set = {RuleToken::Abort, RuleToken::Xor, RuleToken::LabelEnd};
    // Breaks the build if LabelEnd ever drops below 64, since the checks below would then no
    // longer cross from the first word into the second.
    static_assert(static_cast<unsigned>(RuleToken::LabelEnd) >= 64, "the set spans two words");
    EXPECT_TRUE(set.Has(RuleToken::Abort));
    EXPECT_TRUE(set.Has(RuleToken::Xor));
    EXPECT_TRUE(set.Has(RuleToken::LabelEnd));
    for (const RuleToken other : {RuleToken::Other, RuleToken::Abs, RuleToken::With, RuleToken::LabelStart})
        EXPECT_FALSE(set.Has(other));
}

}  // namespace

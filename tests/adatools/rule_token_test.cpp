#include "rule_token.h"

#include <gtest/gtest.h>

#include "lexer.h"

using namespace adatools;

namespace {

TEST(ClassifyRuleToken, FindsEveryListedTokenInAnyLetterCase)
{
    const struct {
        RuleToken token;
        const char* text;
    } listed[] = {
#define ADATOOLS_RULE_TOKEN_ROW(name, text) {RuleToken::name, text},
        ADATOOLS_RULE_TOKENS(ADATOOLS_RULE_TOKEN_ROW)
#undef ADATOOLS_RULE_TOKEN_ROW
    };
    for (const auto& row : listed) {
        SCOPED_TRACE(row.text);
        const std::string text = row.text;
        const bool word = text[0] >= 'a' && text[0] <= 'z';
        EXPECT_EQ(ClassifyRuleToken(word ? tkWord : tkDelimiter, text), row.token);
        if (word) {
            std::string upper = text;
            for (char& c : upper)
                c = static_cast<char>(c - ('a' - 'A'));
            EXPECT_EQ(ClassifyRuleToken(tkWord, upper), row.token);
            EXPECT_TRUE(ReservedWord(text)) << "every listed word is reserved";
        }
    }
}

TEST(ClassifyRuleToken, EverythingElseIsOther)
{
    EXPECT_EQ(ClassifyRuleToken(tkWord, "begins"), RuleToken::Other);
    EXPECT_EQ(ClassifyRuleToken(tkWord, "Integer"), RuleToken::Other);
    EXPECT_EQ(ClassifyRuleToken(tkWord, "exceptions"), RuleToken::Other);
    EXPECT_EQ(ClassifyRuleToken(tkWord, "raise"), RuleToken::Other);
    EXPECT_EQ(ClassifyRuleToken(tkWord, ""), RuleToken::Other);
    EXPECT_EQ(ClassifyRuleToken(tkDelimiter, ":="), RuleToken::Other);
    EXPECT_EQ(ClassifyRuleToken(tkString, "\"is\""), RuleToken::Other);
    EXPECT_EQ(ClassifyRuleToken(tkComment, "-- is"), RuleToken::Other);
    EXPECT_EQ(ClassifyRuleToken(tkEndOfText, ""), RuleToken::Other);
}

}  // namespace

// The forward search of Find Next and the tally of Replace All.
#include <gtest/gtest.h>

#include "Editor/search_steps.h"

namespace editor {
namespace {

constexpr std::size_t kNone = std::u16string_view::npos;

// One search: the position where it starts and the position of the match it should give, both
// counted in UTF-16 units from 0, with kNone for no match.
struct SearchCase {
    const char* name;
    std::u16string_view text;
    std::u16string_view pattern;
    std::size_t start;
    std::size_t expected;
    friend void PrintTo(const SearchCase& c, std::ostream* out) { *out << c.name; }
};

const SearchCase kSearchCases[] = {
    {"FindsTheFirstOccurrenceFromStart", u"x begin y begin", u"begin", 0, 2},
    {"SkipsAnOccurrenceBeforeStart", u"x begin y begin", u"begin", 3, 10},
    {"IgnoresTheCaseOfLetters", u"procedure P is Begin", u"BEGIN", 0, 15},
    {"FindsInsideWords", u"Counters", u"count", 0, 0},
    {"FindsOverlappingOccurrencesOneApart", u"aaaa", u"aa", 1, 1},
    {"FindsTheLastOverlappingOccurrence", u"aaaa", u"aa", 2, 2},
    {"NeverWrapsToTheStart", u"begin x", u"begin", 1, kNone},
    {"FindsNothingForAnEmptyPattern", u"abc", u"", 0, kNone},
    {"FindsNothingFromBeyondTheText", u"abc", u"c", 4, kNone},
    {"FindsAnOccurrenceEndingTheText", u"abc", u"bc", 1, 1},
    {"KeepsTheCaseOfOtherLetters", u"\u00c9t\u00e9", u"\u00e9t\u00e9", 0, kNone},
};

class FindForwardTest : public testing::TestWithParam<SearchCase> {};

TEST_P(FindForwardTest, GivesThePositionOfTheMatch)
{
    const SearchCase& c = GetParam();
    EXPECT_EQ(FindForward(c.text, c.pattern, c.start), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Search, FindForwardTest, testing::ValuesIn(kSearchCases),
                         [](const testing::TestParamInfo<SearchCase>& info) { return info.param.name; });

// Take tells whether the occurrence just asked about is to be replaced, and counts it if so: Yes,
// No, Yes gives 2.
TEST(ReplaceAllTally, CountsTheYesAnswersAndAsksEachTime)
{
    ReplaceAllTally tally;
    for (const ReplaceAnswer answer : {ReplaceAnswer::Yes, ReplaceAnswer::No, ReplaceAnswer::Yes}) {
        EXPECT_TRUE(tally.Asks());
        EXPECT_EQ(tally.Take(answer), answer == ReplaceAnswer::Yes);
    }
    EXPECT_EQ(tally.Count(), 2);
    EXPECT_FALSE(tally.Cancelled());
}

// All covers the occurrence it answers as well as the later ones, so the first Take already
// counts. Asks is then false, and each further Take of All adds one more.
TEST(ReplaceAllTally, AllStopsTheQuestionsAndCountsOn)
{
    ReplaceAllTally tally;
    EXPECT_TRUE(tally.Take(ReplaceAnswer::All));
    EXPECT_FALSE(tally.Asks());
    EXPECT_TRUE(tally.Take(ReplaceAnswer::All));
    EXPECT_EQ(tally.Count(), 2);
}

// The occurrence that is cancelled is not counted, but the Yes before it stays in the tally,
// giving 1.
TEST(ReplaceAllTally, CancelReplacesNothingAndKeepsTheCount)
{
    ReplaceAllTally tally;
    tally.Take(ReplaceAnswer::Yes);
    EXPECT_FALSE(tally.Take(ReplaceAnswer::Cancel));
    EXPECT_TRUE(tally.Cancelled());
    EXPECT_EQ(tally.Count(), 1);
}

TEST(SearchCompleteMessage, LeavesOutTheSOnlyForOne)
{
    EXPECT_EQ(SearchCompleteMessage(0), "Search complete: 0 replacements made");
    EXPECT_EQ(SearchCompleteMessage(1), "Search complete: 1 replacement made");
    EXPECT_EQ(SearchCompleteMessage(2), "Search complete: 2 replacements made");
}

}  // namespace
}  // namespace editor

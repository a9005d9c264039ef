// The printed form of a line: TABs expanded from the line's own start, and
// the page line of the header.
#include <gtest/gtest.h>

#include <string>

#include "Editor/print_layout.h"

namespace editor {
namespace {

// Cuts each UTF-16 unit to one char so that a failure prints readable text; this keeps the value
// for ASCII only, so the cases here must stay within ASCII.
std::string Narrow(std::u16string_view text) { return std::string(text.begin(), text.end()); }

struct TabCase {
    const char* name;
    std::u16string_view line;
    int tabSize;
    std::u16string_view expected;
    friend void PrintTo(const TabCase& c, std::ostream* out) { *out << c.name; }
};

// A TAB fills up to the next multiple of the size: after A it adds three blanks to reach column 4,
// after ABCD, already at a stop, four. Size 0 has to act as size 1.
const TabCase kTabCases[] = {
    {"ATabAfterOneLetterStepsToColumn4", u"A\tB", 4, u"A   B"},
    {"ALeadingTabIsAWholeStep", u"\tX", 4, u"    X"},
    {"ATabAtAStopStillTypesAWholeStep", u"ABCD\tE", 4, u"ABCD    E"},
    {"TwoTabsStepTwice", u"\t\tX", 3, u"      X"},
    {"TabSize1MakesOneBlankEach", u"a\t\tb", 1, u"a  b"},
    {"TabSize0MakesOneBlankEach", u"a\t\tb", 0, u"a  b"},
    {"ALineWithoutTabsIsKept", u"end P;", 4, u"end P;"},
};

class ExpandTabsTest : public testing::TestWithParam<TabCase> {};

TEST_P(ExpandTabsTest, ExpandsToTheTabStops)
{
    EXPECT_EQ(Narrow(ExpandTabs(GetParam().line, GetParam().tabSize)), Narrow(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(Tabs, ExpandTabsTest, testing::ValuesIn(kTabCases),
                         [](const testing::TestParamInfo<TabCase>& info) { return info.param.name; });

TEST(BodyLine, PutsTwoBlanksBeforeTheExpandedLine)
{
    // The line is expanded before the two blanks go in front: counted with them, the TAB after A
    // would add one blank and not three.
    EXPECT_EQ(Narrow(BodyLine(u"A\tB", 4)), "  A   B");
    EXPECT_EQ(Narrow(BodyLine(u"\tX", 4)), "      X");
}

TEST(PageLine, HasFiveBlanksTheNumberAndTheCaption)
{
    EXPECT_EQ(Narrow(PageLine(12, u"New Ada Unit 3")), "     Page 12 of New Ada Unit 3");
}

}  // namespace
}  // namespace editor

// What the editor colours in a line of Ada, and how the apostrophe rule
// carries from one line to the next.
#include <gtest/gtest.h>

#include <string>

#include "Editor/ada_highlight.h"
#include "tests/support/gnat_corpus.h"

namespace editor {
namespace {

// One letter per character: R reserved word, C comment, S string, H
// character literal, N number, "." not coloured.
std::string Marks(std::string_view line, bool prevWasName = false)
{
    // Starting from all dots leaves a dot wherever no span reaches.
    std::string marks(line.size(), '.');
    for (const HighlightSpan& span : HighlightLine(line, prevWasName)) {
        // The kind is used as an index into the letters, so their order must match the enumerators
        // of the span's kind. Reordering the enumerators would mix up the marks without a compile
        // error.
        const char mark = "RCSHN"[static_cast<int>(span.kind)];
        // As many characters go in as come out, so the marks stay aligned with the line: a span of
        // length 9 at 0 turns PROCEDURE into nine R.
        marks.replace(span.start, span.length, span.length, mark);
    }
    return marks;
}

// Line and marks must have the same length, one mark for each character.
struct MarkCase {
    const char* name;
    std::string_view line;
    std::string_view marks;
};

// In "Put ('a');" five dots cover the text up to the parenthesis, HHH covers the literal with both
// apostrophes, and two dots end it. In "X'First + A(1)'Length" the apostrophes follow a name and a
// closing parenthesis, so they start no literal.
const MarkCase kMarkCases[] = {
    {"ReservedWordsInAnyCase", "PROCEDURE P Is begin", "RRRRRRRRR...RR.RRRRR"},
    {"Ada2005And2012Words", "overriding Some synchronized interface",
     "RRRRRRRRRR.RRRR.RRRRRRRRRRRR.RRRRRRRRR"},
    {"AWordLongerThanAReservedOneIsPlain", "begins Integer", ".............."},
    {"ACommentRunsToTheEnd", "X := 1; -- done", ".....N..CCCCCCC"},
    {"StringsWithDoubledQuotes", "S := \"a\"\"b\";", ".....SSSSSS."},
    {"CharacterLiterals", "Put ('a');", ".....HHH.."},
    {"AttributeTicksAreNoLiterals", "X'First + A(1)'Length", "............N........"},
    {"BasedAndExponentNumbers", "16#FF# 1.0E-3", "NNNNNN.NNNNNN"},
};

// GoogleTest finds this by the argument's type and shows the line of Ada when a case fails.
void PrintTo(const MarkCase& c, std::ostream* os) { *os << c.line; }

class HighlightLineTest : public testing::TestWithParam<MarkCase> {};

TEST_P(HighlightLineTest, ColoursTheTokens) { EXPECT_EQ(Marks(GetParam().line), GetParam().marks); }

// The case names become part of the test names, so they must be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Lines, HighlightLineTest, testing::ValuesIn(kMarkCases),
                         [](const testing::TestParamInfo<MarkCase>& info) { return info.param.name; });

TEST(HighlightLine, AnApostropheAfterANameOnTheLineBeforeIsATick)
{
    // The flag is passed in as the state before the line and comes back as the state after it.
    // Marks takes it by value, so the calls to it below leave it alone.
    bool flag = false;
    HighlightLine("   Value", flag);
    EXPECT_TRUE(flag);
    // The first apostrophe is a tick, which makes the a a name, so the second is a tick as well
    // and nothing is coloured.
    EXPECT_EQ(Marks("'a' ;", flag), ".....");
    flag = false;
    // A reserved word is no name, so the next apostrophe opens a literal.
    HighlightLine("   begin", flag);
    EXPECT_FALSE(flag);
    EXPECT_EQ(Marks("'a' ;", flag), "HHH..");
}

TEST(HighlightLine, BlankAndCommentLinesPassTheFlagOn)
{
    for (const bool before : {false, true}) {
        EXPECT_EQ(PrevWasNameAfter("", before), before);
        EXPECT_EQ(PrevWasNameAfter("   -- X", before), before);
    }
    // A closing parenthesis counts as the end of a name, and a semicolon clears the flag whatever
    // it was before.
    EXPECT_TRUE(PrevWasNameAfter("F (X)", false));
    EXPECT_FALSE(PrevWasNameAfter("X;", true));
}

// A line's classification says truly how its end flag depends on its start
// flag, for every line of the GNAT run-time library.
TEST(ClassifyLineStart, AgreesWithTheLexerOnTheRuntimeLibrary)
{
    const auto& sources = testsupport::GnatRuntimeSources();
    if (sources.empty())
        GTEST_SKIP() << "GNAT is not installed";
    std::size_t dependent = 0;
    for (const auto& source : sources) {
        std::string_view text = source.text;
        while (!text.empty()) {
            // The last line may lack a line end; find then gives npos, which is cut down to the
            // rest of the text. For "b" the end is 1, and the second min below removes 1
            // character, not 2, so the loop finishes.
            const std::size_t end = std::min(text.find('\n'), text.size());
            const std::string_view line = text.substr(0, end);
            text.remove_prefix(std::min(end + 1, text.size()));
            // The flag has just two values, so running the line from both shows fully how its end
            // depends on its start.
            const bool afterFalse = PrevWasNameAfter(line, false);
            const bool afterTrue = PrevWasNameAfter(line, true);
            switch (ClassifyLineStart(line)) {
            // Transparent means the flag comes out as it went in: false stays false and true stays
            // true.
            case LineStart::Transparent: ASSERT_TRUE(!afterFalse && afterTrue) << line; break;
            case LineStart::Independent: ASSERT_EQ(afterFalse, afterTrue) << line; break;
            // Nothing is asserted for these lines; they are only counted for the message at the
            // end.
            case LineStart::Dependent: ++dependent; break;
            }
        }
    }
    EXPECT_EQ(ClassifyLineStart("  'a' => X"), LineStart::Dependent);
    std::cout << dependent << " lines start with an apostrophe\n";
}

}  // namespace
}  // namespace editor

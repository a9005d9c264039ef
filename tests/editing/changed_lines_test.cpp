// The smallest run of whole lines in which two texts differ.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Editor/changed_lines.h"
#include "tests/support/gnat_corpus.h"

namespace editor {
namespace {

std::string Narrow(std::u16string_view text) { return std::string(text.begin(), text.end()); }

// old with its changed run replaced: must give the new text.
std::u16string Apply(std::u16string_view oldText, std::u16string_view newText, const ChangedLines& c)
{
    return std::u16string(oldText.substr(0, c.oldBegin)) +
           std::u16string(newText.substr(c.newBegin, c.newEnd - c.newBegin)) +
           std::u16string(oldText.substr(c.oldEnd));
}

struct ChangeCase {
    const char* name;
    std::u16string_view oldText;
    std::u16string_view newText;
    std::u16string_view replacedOld;  // the old run
    std::u16string_view replacement;  // the new run
};

const ChangeCase kChangeCases[] = {
    {"EqualTextsChangeNothing", u"a\nb\n", u"a\nb\n", u"", u""},
    {"OneLineInTheMiddle", u"a\nb\nc\n", u"a\nB\nc\n", u"b\n", u"B\n"},
    {"ALineInsertedBetweenOthers", u"a\nc\n", u"a\nb\nc\n", u"", u"b\n"},
    {"ALineDeleted", u"a\nb\nc\n", u"a\nc\n", u"b\n", u""},
    {"TheFirstLine", u"x\ny\n", u"X\ny\n", u"x\n", u"X\n"},
    {"TheLastLineWithoutALineEnd", u"a\nb", u"a\nc", u"b", u"c"},
    {"AFinalLineEndAdded", u"a\nb", u"a\nb\n", u"b", u"b\n"},
    {"AChangeInsideALineTakesTheWholeLine", u"   if X then\n", u"if X then\n", u"   if X then\n",
     u"if X then\n"},
    {"AnEmptyOldText", u"", u"a\n", u"", u"a\n"},
    {"AnEmptyNewText", u"a\n", u"", u"a\n", u""},
    {"TwoLinesJoined", u"a\nb", u"ab", u"a\n", u"a"},
};

void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.name; }

class ChangedLinesTest : public testing::TestWithParam<ChangeCase> {};

TEST_P(ChangedLinesTest, FindsTheSmallestRunOfLines)
{
    const ChangeCase& c = GetParam();
    const ChangedLines change = FindChangedLines(c.oldText, c.newText);
    EXPECT_EQ(Narrow(c.oldText.substr(change.oldBegin, change.oldEnd - change.oldBegin)), Narrow(c.replacedOld));
    EXPECT_EQ(Narrow(c.newText.substr(change.newBegin, change.newEnd - change.newBegin)), Narrow(c.replacement));
    EXPECT_EQ(Narrow(Apply(c.oldText, c.newText, change)), Narrow(c.newText));
    EXPECT_TRUE(change.oldBegin == 0 || c.oldText[change.oldBegin - 1] == u'\n');
    EXPECT_TRUE(change.oldEnd == c.oldText.size() || c.oldText[change.oldEnd - 1] == u'\n');
}

INSTANTIATE_TEST_SUITE_P(Texts, ChangedLinesTest, testing::ValuesIn(kChangeCases),
                         [](const testing::TestParamInfo<ChangeCase>& info) { return info.param.name; });

// Calls check(a, b, path) with the texts of each of the first 200 pairs of
// neighbouring files of the run-time library, path naming the second, until
// a check fails fatally.
template <typename Check>
void ForNeighbouringRuntimeFiles(Check check)
{
    const auto& sources = testsupport::GnatRuntimeSources();
    if (sources.size() < 2)
        GTEST_SKIP() << "GNAT is not installed";
    for (std::size_t i = 1; i < sources.size() && i < 200 && !testing::Test::HasFatalFailure(); ++i) {
        const std::u16string a(sources[i - 1].text.begin(), sources[i - 1].text.end());
        const std::u16string b(sources[i].text.begin(), sources[i].text.end());
        check(a, b, sources[i].path);
    }
}

// Every pair of neighbouring files of the run-time library: the change found
// turns the one into the other.
TEST(ChangedLines, TurnsOneRuntimeFileIntoTheNext)
{
    ForNeighbouringRuntimeFiles([](const std::u16string& a, const std::u16string& b, const std::filesystem::path& path) {
        ASSERT_EQ(Apply(a, b, FindChangedLines(a, b)), b) << path;
    });
}

// old with every run replaced, from the last to the first.
std::u16string ApplyRuns(std::u16string_view oldText, std::u16string_view newText,
                         const std::vector<ChangedLines>& runs)
{
    std::u16string result(oldText);
    for (auto run = runs.rbegin(); run != runs.rend(); ++run)
        result.replace(run->oldBegin, run->oldEnd - run->oldBegin,
                       newText.substr(run->newBegin, run->newEnd - run->newBegin));
    return result;
}

// Each run as "old|new", the texts it replaces and puts in.
std::vector<std::string> RunTexts(std::u16string_view oldText, std::u16string_view newText,
                                  const std::vector<ChangedLines>& runs)
{
    std::vector<std::string> texts;
    for (const ChangedLines& run : runs)
        texts.push_back(Narrow(oldText.substr(run.oldBegin, run.oldEnd - run.oldBegin)) + "|" +
                        Narrow(newText.substr(run.newBegin, run.newEnd - run.newBegin)));
    return texts;
}

TEST(ChangedLineRuns, ChangesAtBothEndsAreTwoRunsAndTheLinesBetweenStay)
{
    const std::u16string_view oldText = u"a\nb\nc\nd\ne\n";
    const std::u16string_view newText = u"A\nb\nc\nd\nE\n";
    const auto runs = FindChangedLineRuns(oldText, newText);
    EXPECT_EQ(RunTexts(oldText, newText, runs), (std::vector<std::string>{"a\n|A\n", "e\n|E\n"}));
}

TEST(ChangedLineRuns, InsertionsDeletionsAndChangesEachKeepTheirOwnRun)
{
    const std::u16string_view oldText = u"1\n2\n3\n4\n5\n6\n7";
    const std::u16string_view newText = u"1\nnew\n2\n3\n5\n6\nseven";
    const auto runs = FindChangedLineRuns(oldText, newText);
    EXPECT_EQ(RunTexts(oldText, newText, runs), (std::vector<std::string>{"|new\n", "4\n|", "7|seven"}));
    EXPECT_TRUE(FindChangedLineRuns(oldText, oldText).empty());
}

// Beyond the edits allowed, the texts still meet again at the nearest pair
// of equal lines, also where a line was split or lines were dropped.
TEST(ChangedLineRuns, TooManyEditsStillGiveARunForEachStretchOfChangedLines)
{
    const std::u16string_view oldText = u"k\na\nb\nc\nk\nx y\nk\nd\ne\nk\n";
    const std::u16string_view newText = u"k\nA\nb\nC\nk\nx\ny\nk\nk\n";
    const auto runs = FindChangedLineRuns(oldText, newText, 3);
    EXPECT_EQ(RunTexts(oldText, newText, runs),
              (std::vector<std::string>{"a\n|A\n", "c\n|C\n", "x y\n|x\ny\n", "d\ne\n|"}));
    EXPECT_EQ(ApplyRuns(oldText, newText, runs), newText);
}

// Every pair of neighbouring run-time files, and every file against itself
// with its lines of blanks changed: the runs turn the one into the other,
// both the shortest ones and those of the nearest-match walk.
TEST(ChangedLineRuns, TurnOneRuntimeFileIntoTheNext)
{
    ForNeighbouringRuntimeFiles([](const std::u16string& a, const std::u16string& b, const std::filesystem::path& path) {
        ASSERT_EQ(ApplyRuns(a, b, FindChangedLineRuns(a, b)), b) << path;
        ASSERT_EQ(ApplyRuns(a, b, FindChangedLineRuns(a, b, 2)), b) << path << " (nearest match)";
        std::u16string edited = b;
        for (std::size_t at = edited.find(u"\n\n"); at != std::u16string::npos; at = edited.find(u"\n\n", at + 5))
            edited.insert(at + 1, u"--\n");
        ASSERT_EQ(ApplyRuns(b, edited, FindChangedLineRuns(b, edited)), edited) << path;
    });
}

struct PairCase {
    const char* name;
    std::u16string_view oldText;
    std::u16string_view newText;
    std::vector<std::string> edits;  // "old|new" for each edit
};

const PairCase kPairCases[] = {
    {"EachChangedLineIsAnEditOfItsOwn", u"a\nb\nc\n", u"A\nb\nC\n", {"a\n|A\n", "c\n|C\n"}},
    {"LinesLeftOverAreInserted", u"a\nb\n", u"A\nB\nnew\nnewer\n", {"a\n|A\n", "b\n|B\n", "|new\nnewer\n"}},
    {"LinesLeftOverAreDeleted", u"a\nb\nc\n", u"A\n", {"a\n|A\n", "b\nc\n|"}},
    {"ALastLineWithoutALineEndGoesWithTheRest", u"a\nb", u"A\nb\nc\n", {"a\n|A\n", "b|b\nc\n"}},
    {"TwoLastLinesWithoutLineEnds", u"a\nb", u"a\nB", {"b|B"}},
    {"ALineSplitInTwo", u"ab\ncd\n", u"ab\nc\nd\n", {"cd\n|c\n", "|d\n"}},
};

void PrintTo(const PairCase& c, std::ostream* os) { *os << c.name; }

class PairChangedLinesTest : public testing::TestWithParam<PairCase> {};

TEST_P(PairChangedLinesTest, ChangesEachPairOfLinesInPlaceThenTheRest)
{
    const PairCase& c = GetParam();
    const ChangedLines whole = FindChangedLines(c.oldText, c.newText);
    const std::vector<ChangedLines> edits = PairChangedLines(c.oldText, c.newText, whole);
    EXPECT_EQ(RunTexts(c.oldText, c.newText, edits), c.edits);
    EXPECT_EQ(Narrow(ApplyRuns(c.oldText, c.newText, edits)), Narrow(c.newText));
}

INSTANTIATE_TEST_SUITE_P(Texts, PairChangedLinesTest, testing::ValuesIn(kPairCases),
                         [](const testing::TestParamInfo<PairCase>& info) { return info.param.name; });

}  // namespace
}  // namespace editor

/*
 * Checks how raw tool output becomes the list of lines worth showing. NextLine splits the text,
 * IsProgressLine picks out the lines that only echo a command or say that nothing had to be done,
 * and KeptOutputLines gathers the rest into an OutputLines in their order. The last test covers
 * OutputLines itself, whose copies must stay independent once one of them grows.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gnat/output_filter.h"

namespace {

struct LineCase {
    const char* line;
    bool dropped;
    // The quotes make an empty line or a leading blank visible in a failure.
    friend void PrintTo(const LineCase& c, std::ostream* out) { *out << '"' << c.line << '"'; }
};

class ProgressLineTest : public testing::TestWithParam<LineCase> {};

TEST_P(ProgressLineTest, IsDroppedOrKept) { EXPECT_EQ(gnat::IsProgressLine(GetParam().line), GetParam().dropped); }

// In the dropped rows a tool name may have a target before it and a numeric version after it, but
// a blank must follow. So gcc-12 -c is dropped, while gcc-x -c, gcc: error and a bare gnatbind are
// kept. Upper and lower case differ.
INSTANTIATE_TEST_SUITE_P(
    Lines, ProgressLineTest,
    testing::Values(
        // gnatmake's progress lines, under the plain and the installed names.
        LineCase{"gcc -c -gnato hello.adb", true}, LineCase{"gnatbind -x hello.ali", true},
        LineCase{"gnatlink hello.ali", true}, LineCase{"x86_64-linux-gnu-gcc-12 -c -gnato hello.adb", true},
        LineCase{"x86_64-linux-gnu-gnatbind-12 -x hello.ali", true},
        LineCase{"x86_64-linux-gnu-gnatlink-12 hello.ali", true}, LineCase{"gcc-12 -c hello.adb", true},
        LineCase{"arm-none-eabi-gcc -c p.adb", true}, LineCase{"gnatlink-12.2 hello.ali", true},
        LineCase{"gnatmake: \"hello\" up to date.", true}, LineCase{"everything is up to date", true},
        // Near misses, kept as they stand.
        LineCase{"Gcc -c hello.adb", false}, LineCase{"gnatbindx hello.ali", false},
        LineCase{"gnatbind", false}, LineCase{"gcc: error: no such file", false},
        LineCase{"x86_64-linux-gnu-gcc-12: fatal error: killed", false}, LineCase{"gnatgcc -c x.adb", false},
        LineCase{"gcc-x -c x.adb", false}, LineCase{"Up To Date", false}, LineCase{" gcc -c x.adb", false},
        LineCase{"hello.adb:3:20: error: missing \";\"", false}, LineCase{"", false}));

// The lines NextLine reads from text, one after another.
std::vector<std::string> AllLines(std::string_view text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    // NextLine moves start on past each line it reads and returns false once the text is used up.
    // The view is copied into a string before the next call changes it.
    for (std::string_view line; gnat::NextLine(text, start, line);)
        lines.emplace_back(line);
    return lines;
}

TEST(NextLineTest, EndsLinesAtCrLfLfAndCr)
{
    EXPECT_EQ(AllLines("a\r\nb\nc\rd"), (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_EQ(AllLines("a\n\nb\n"), (std::vector<std::string>{"a", "", "b"}));
    // The first CR ends a, the CR LF after it is one ending and closes an empty line, and the CR
    // at the very end adds no further line.
    EXPECT_EQ(AllLines("a\r\r\nb\r"), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_TRUE(AllLines("").empty());
}

TEST(KeptOutputLinesTest, KeepsTheMessagesInTheirOrder)
{
    const std::string output = "x86_64-linux-gnu-gcc-12 -c -gnato hello.adb\n"
                               "hello.adb:3:08: error: missing \";\"\n"
                               "hello.adb:4:01: warning: bad\r\n"
                               "gnatmake: \"hello.adb\" compilation error\n";
    const gnat::OutputLines kept = gnat::KeptOutputLines(output);
    EXPECT_EQ(kept, (gnat::OutputLines{"hello.adb:3:08: error: missing \";\"", "hello.adb:4:01: warning: bad",
                                       "gnatmake: \"hello.adb\" compilation error"}));
    // Longest gives the index of the longest line, not its length: here that is the gnatmake line
    // at index 2.
    EXPECT_EQ(kept.Longest(), 2u);
    EXPECT_TRUE(gnat::KeptOutputLines("gcc -c x.adb\n").empty());
}

TEST(OutputLinesTest, ACopySharesTheLinesUntilOneOfThemGrows)
{
    gnat::OutputLines first{"a", "", "bc"};
    const gnat::OutputLines second = first;
    first.Append("d");
    EXPECT_EQ(second, (gnat::OutputLines{"a", "", "bc"}));
    ASSERT_EQ(first.size(), 4u);
    // An empty line keeps its own index, so the lines after it don't move up.
    EXPECT_EQ(first[1], "");
    EXPECT_EQ(first[3], "d");
    EXPECT_EQ(first.Longest(), 2u);
    EXPECT_EQ(gnat::OutputLines(), gnat::OutputLines{});
    EXPECT_FALSE(gnat::OutputLines() == gnat::OutputLines{""});
}

}  // namespace

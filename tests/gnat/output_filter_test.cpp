#include <gtest/gtest.h>

#include "gnat/output_filter.h"

namespace {

struct LineCase {
    const char* line;
    bool dropped;
    friend void PrintTo(const LineCase& c, std::ostream* out) { *out << '"' << c.line << '"'; }
};

class ProgressLineTest : public testing::TestWithParam<LineCase> {};

TEST_P(ProgressLineTest, IsDroppedOrKept) { EXPECT_EQ(gnat::IsProgressLine(GetParam().line), GetParam().dropped); }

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

TEST(SplitLinesTest, EndsLinesAtCrLfLfAndCr)
{
    EXPECT_EQ(gnat::SplitLines("a\r\nb\nc\rd"), (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_EQ(gnat::SplitLines("a\n\nb\n"), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_TRUE(gnat::SplitLines("").empty());
}

TEST(KeptOutputLinesTest, KeepsTheMessagesInTheirOrder)
{
    const std::string output = "x86_64-linux-gnu-gcc-12 -c -gnato hello.adb\n"
                               "hello.adb:3:08: error: missing \";\"\n"
                               "hello.adb:4:01: warning: bad\n"
                               "gnatmake: \"hello.adb\" compilation error\n";
    EXPECT_EQ(gnat::KeptOutputLines(output),
              (std::vector<std::string>{"hello.adb:3:08: error: missing \";\"", "hello.adb:4:01: warning: bad",
                                        "gnatmake: \"hello.adb\" compilation error"}));
}

}  // namespace

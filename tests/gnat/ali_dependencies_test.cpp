/*
 * Checks that an ALI text yields the file names of its "D" lines, in their order, and nothing from
 * its other lines.
 */
#include <gtest/gtest.h>

#include "gnat/ali_dependencies.h"

namespace {

TEST(AliDependenciesTest, NamesTheSourcesOfTheDLines)
{
    // pkg.ads ends at a blank instead of tabs, and its line at CR LF.
    const std::string ali = "V \"GNAT Lib v12\"\n"
                            "U hello%b\t\thello.adb\t\ta7b0581a NE OO SU\n"
                            "W ada.text_io%s\t\ta-textio.adb\t\ta-textio.ali\n"
                            "\n"
                            "D ada.ads\t\t20220819080952 76789da1 ada%s\n"
                            "D hello.adb\t\t20261222093134 791df190 hello%b\n"
                            "D pkg.ads 20261222093134 01234567 pkg%s\r\n"
                            "X 1 hello.adb\n";
    EXPECT_EQ(gnat::AliDependencies(ali), (std::vector<std::string>{"ada.ads", "hello.adb", "pkg.ads"}));
}

}  // namespace

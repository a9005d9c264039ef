/*
 * Checks which lines of gprbuild and alr output count as mere progress and which must reach the
 * user. The two tests mirror each other: many of the kept lines differ only slightly from a
 * dropped one.
 */
#include <gtest/gtest.h>

#include "gnat/project_output.h"

namespace {

TEST(ProjectOutputTest, DropsTheProgressOfGprbuildAndAlr)
{
    // A failed check doesn't stop the loop, so one run names each line that was judged wrongly.
    for (const char* line : {
             "Setup", "Compile", "Bind", "Link", "Build Libraries",
             "   [mkdir]        object directory for project Hello",
             "   [Ada]          main.adb",
             "   [gprbind]      main.bexch",
             "   [link]         main.adb",
             "   [archive]      libmylib.a",
             "Build finished successfully in 0.41 seconds.",
             "gprbuild: \"main\" up to date",
             "gcc -c -gnatef main.adb",
             "Note: Building hello/hello.gpr...",
             "\u24D8 Building hello/hello.gpr...",
             "Success: Build finished successfully in 0.53 seconds.",
             "Nothing to update.",
             "Warning: Not configuring the community index, disabled via index.auto_community",
             "",
             "   ",
         })
        EXPECT_TRUE(gnat::IsProjectProgressLine(line)) << line;
}

TEST(ProjectOutputTest, KeepsErrorsAndFailuresWordForWord)
{
    // Stage names must match whole, so Compile is progress but Compiled isn't. A bracketed step is
    // progress only when indented and with a single word in the brackets, which keeps the last
    // three lines. Indentation alone isn't enough either, or the failed compilation of hello.adb
    // would be lost.
    for (const char* line : {
             "/home/me/demo/src/sub/helper.adb:3:04: error: \"X\" is undefined",
             "demo.gpr:4:26: error: unknown attribute \"Sorce_Dirs\"",
             "gprbuild: *** compilation phase failed",
             "   compilation of hello.adb failed",
             "link of main.adb failed",
             "ERROR: Compilation failed.",
             "warning: No indexed versions in the catalog for crate gnat",
             "Compiled", "Linking",
             "[Ada] main.adb",
             "   [two words] main.adb",
             "   []",
         })
        EXPECT_FALSE(gnat::IsProjectProgressLine(line)) << line;
}

}  // namespace

// The Run menu's decisions as a table: every state of the window and what
// it enables, and what Build Program and Run Program then do.
#include <gtest/gtest.h>

#include "IDEmain/command_rules.h"

namespace idemain {

// Found by the tables' comparisons, which print a value that differs.
void PrintTo(const EnabledCommands& e, std::ostream* out)
{
    *out << "run " << e.run << ", build " << e.build << ", compile " << e.compile << ", full rebuild " << e.fullRebuild
         << ", halt " << e.halt;
}

}  // namespace idemain

namespace {

using idemain::BuildFacts;
using idemain::BuildStep;
using idemain::EnabledCommands;
using idemain::RunStep;
using idemain::WindowState;


// A state of the window, the commands it enables and the suffix it gives the caption. The five
// flags of enabled stand in the order run, build, compile, full rebuild, halt.
struct EnablingCase {
    const char* name;
    WindowState state;
    EnabledCommands enabled;
    const char* caption;
    friend void PrintTo(const EnablingCase& c, std::ostream* out) { *out << c.name; }
};

class EnablingTest : public testing::TestWithParam<EnablingCase> {};

// In the table, full rebuild follows the active editor alone and halt follows the running program
// alone. Build and compile need an editor, no tool run and no hold by the program's run; run also
// needs that no program is running. When a tool and a program both run, the caption names the tool
// run.
TEST_P(EnablingTest, EnablesTheCommandsAndNamesWhatRuns)
{
    EXPECT_EQ(idemain::CommandsEnabled(GetParam().state), GetParam().enabled);
    EXPECT_EQ(idemain::CaptionSuffix(GetParam().state), GetParam().caption);
}

// The fields: editor active, tool running, program running, builds held by the run.
INSTANTIATE_TEST_SUITE_P(
    States, EnablingTest,
    testing::Values(
        EnablingCase{"NoEditor", {false, false, false, false}, {false, false, false, false, false}, ""},
        EnablingCase{"AnEditorIdle", {true, false, false, false}, {true, true, true, true, false}, ""},
        EnablingCase{"AToolRunKeepsRunBuildCompileOffEvenWithAnEditorActive",
                     {true, true, false, false}, {false, false, false, true, false}, " - [Compiling]"},
        EnablingCase{"AToolRunWithNoEditor", {false, true, false, false}, {false, false, false, false, false},
                     " - [Compiling]"},
        EnablingCase{"AProgramJustStarted", {true, false, true, true}, {false, false, false, true, true},
                     " - [Running]"},
        EnablingCase{"AnotherChildActivatedDuringTheProgram", {true, false, true, false},
                     {false, true, true, true, true}, " - [Running]"},
        EnablingCase{"AToolRunDuringTheProgramShowsTheToolRun", {true, true, true, false},
                     {false, false, false, true, true}, " - [Compiling]"},
        EnablingCase{"TheProgramWithNoEditor", {false, false, true, false}, {false, false, false, false, true},
                     " - [Running]"}),
    [](const testing::TestParamInfo<EnablingCase>& info) { return info.param.name; });

// The four facts are, in order, that the saving succeeded, that the program is up to date, that
// this is a recompile, and that the last tool run failed.
TEST(BuildDecision, ASaveThatFailedStopsAndAnUpToDateProgramIsNotBuiltUnlessRecompiling)
{
    // Both decisions are taken from the same facts. A failed save stops both, even on an
    // up-to-date editor. Where Build Program would run the tool, Run Program builds first. They
    // part when the program is up to date but the last tool run failed: Build Program still
    // reports it as up to date, while Run Program stops instead of starting it.
    const struct {
        const char* name;
        BuildFacts facts;
        BuildStep build;
        RunStep run;
    } cases[] = {
        {"never built", {true, false, false, false}, BuildStep::RunTool, RunStep::BuildFirst},
        {"up to date", {true, true, false, false}, BuildStep::UpToDate, RunStep::RunProgram},
        {"up to date, but the last tool run failed", {true, true, false, true}, BuildStep::UpToDate, RunStep::Stop},
        {"up to date, recompiling", {true, true, true, false}, BuildStep::RunTool, RunStep::BuildFirst},
        {"a save failed", {false, false, false, false}, BuildStep::Stop, RunStep::Stop},
        {"a save failed on an up-to-date editor", {false, true, false, false}, BuildStep::Stop, RunStep::Stop},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(idemain::DecideBuild(c.facts), c.build) << c.name;
        EXPECT_EQ(idemain::DecideRun(c.facts), c.run) << c.name;
    }
}

// The first result, whether to mention the lines, equals the second argument in each case. The
// second result, whether to run, is true only where the first argument, the failure, is false and
// the third is true.
TEST(BuildDecision, AfterItsBuildRunProgramSaysSoOfAnyLinesAndRunsOnlyASuccess)
{
    using idemain::AfterBuild;
    // The parentheses around the braced value are needed, because the preprocessor would otherwise
    // split the macro's arguments at the comma inside the braces.
    EXPECT_EQ(idemain::DecideAfterBuild(false, false, true), (AfterBuild{false, true}));
    EXPECT_EQ(idemain::DecideAfterBuild(false, true, true), (AfterBuild{true, true})) << "warnings only";
    EXPECT_EQ(idemain::DecideAfterBuild(true, true, false), (AfterBuild{true, false}));
    EXPECT_EQ(idemain::DecideAfterBuild(true, false, false), (AfterBuild{false, false}));
    // No failure alone is not enough to run: with the third argument false the program is not
    // started.
    EXPECT_EQ(idemain::DecideAfterBuild(false, false, false), (AfterBuild{false, false})) << "its editor closed";
}

}  // namespace

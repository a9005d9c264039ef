/*
 * Checks the switch text that CompileFlags builds from a CompilerOptions value, one table row per
 * test. A row takes the default options, changes a few fields through With, or turns everything on
 * through AllChecked. The parameterised test then compares the whole string, so the order of the
 * switches and the blank after the last one count too.
 */
#include <gtest/gtest.h>

#include "gnat/compile_flags.h"

namespace {

using gnat::CompileFlags;
using gnat::CompilerOptions;

CompilerOptions AllChecked(int optimisation)
{
    // Suppressing overflow checks is among these trues, which is why the row built from this
    // expects -gnatp83nawe, with no o after -gnat.
    return {optimisation, true, true, true, true, true, true, true, true};
}

struct FlagsCase {
    const char* name;
    CompilerOptions options;
    const char* flags;
    // GoogleTest finds this by argument lookup and prints the case name in place of the object's
    // raw bytes.
    friend void PrintTo(const FlagsCase& c, std::ostream* out) { *out << c.name; }
};

class CompileFlagsTest : public testing::TestWithParam<FlagsCase> {};

TEST_P(CompileFlagsTest, GivesTheSwitchText) { EXPECT_EQ(CompileFlags(GetParam().options), GetParam().flags); }

// A plain function pointer takes only lambdas without captures, so each change must stand on its
// own.
CompilerOptions With(void (*change)(CompilerOptions&))
{
    CompilerOptions options;
    change(options);
    return options;
}

// The names become part of the test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(
    Options, CompileFlagsTest,
    testing::Values(
        FlagsCase{"InitialStateChecksOverflowOnly", {}, "-gnato "},
        FlagsCase{"SuppressingOverflowChecksAloneLeavesNoSwitch", With([](CompilerOptions& o) { o.SuppressOverflow = true; }), ""},
        FlagsCase{"HighAndEveryBoxGiveEverySwitchInOrder", AllChecked(3), "-O3 -g -f -gnatp83nawe "},
        FlagsCase{"MediumDebugAndWarningsAsErrors",
                  With([](CompilerOptions& o) { o.Optimisation = 2, o.DebugInfo = true, o.Warnings = true; }),
                  "-O2 -g -gnatowe "},
        FlagsCase{"NoChecksJoinsTheOverflowLetter", With([](CompilerOptions& o) { o.NoChecks = true; }), "-gnatop "},
        FlagsCase{"LowIsO1", With([](CompilerOptions& o) { o.Optimisation = 1; }), "-O1 -gnato "},
        FlagsCase{"NoSelectionIsNoOptimisation", With([](CompilerOptions& o) { o.Optimisation = -1; }), "-gnato "},
        FlagsCase{"RecompileGivesF", With([](CompilerOptions& o) { o.Recompile = true; }), "-f -gnato "},
        FlagsCase{"Ada83InliningAssertions",
                  With([](CompilerOptions& o) { o.Ada83 = true, o.Inlining = true, o.Assertions = true; }),
                  "-gnato83na "}),
    [](const testing::TestParamInfo<FlagsCase>& info) { return info.param.name; });

}  // namespace

/*
 * Checks what can be told about an Ada source from its opening text: the file name GNAT would
 * expect, and the kind of unit it holds. A table drives GetFilename, with an empty result meaning
 * that no usable name was found. A separate test covers the lexer state a scan leaves behind, and
 * the last one runs GetUnitKind over similar headers.
 */
#include "adatools/unit_filename.h"

#include <gtest/gtest.h>

using namespace adatools;

namespace {

struct FilenameCase {
    // Becomes the last part of the generated test's name, so it must be unique and made of letters
    // and digits.
    const char* name;
    std::string text;
    std::string expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// FilenameCase. Without it a failure would show the parameter as raw bytes.
void PrintTo(const FilenameCase& c, std::ostream* out) { *out << c.name; }

class GetFilenameTable : public testing::TestWithParam<FilenameCase> {};

TEST_P(GetFilenameTable, InfersTheGnatFileName)
{
    Lexer lexer;
    EXPECT_EQ(GetFilename(lexer, GetParam().text), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    UnitFilename, GetFilenameTable,
    testing::Values(
        FilenameCase{"APackageIsASpec", "package Stacks is", "stacks.ads"},
        FilenameCase{"APackageBodyInCapitals", "PACKAGE BODY Stacks IS", "stacks.adb"},
        FilenameCase{"AContextClauseThenAChildPackage", "with Ada.Text_IO;\npackage Ada.Strings.Bounded is",
                     "ada-strings-bounded.ads"},
        FilenameCase{"AGenericWithAFormalProcedure",
                     "generic type T is private; with procedure Show (X : T); procedure Swap (A, B : in out T);",
                     "swap.ads"},
        FilenameCase{"AGenericWithFormalFunctionAndPackage",
                     "generic\n  with function F return T;\n  with package P is new Q (<>);\npackage Gen is", "gen.ads"},
        FilenameCase{"AProcedureBody", "procedure Main is", "main.adb"},
        FilenameCase{"AProcedureDeclarationIsStillABody", "procedure Main;", "main.adb"},
        FilenameCase{"ASubunitOfANestedParent", "separate (Outer.Inner) procedure Q is", "outer-inner-q.adb"},
        FilenameCase{"ASubunitPackageBody", "separate (Parent) package body Child is", "parent-child.adb"},
        FilenameCase{"APrivateChild", "private package P.Q is", "p-q.ads"},
        FilenameCase{"ABannerAndPragmasBeforeTheUnit",
                     "-- procedure Not_This is\r\n\r\npragma Ada_2012;\r\nwith A; use A;\r\npackage P is", "p.ads"},
        FilenameCase{"SpacesAroundTheDot", "package P . Q", "p-q.ads"},
        FilenameCase{"TextEndingAfterTheDot", "package P.", "p.ads"},
        FilenameCase{"AnOperatorSymbol", "function \"+\" (L, R : T) return T is", "\"+\".adb"},
        FilenameCase{"MixedCaseNamesAreLowered", "Package Body My_Pkg.Child_Unit Is", "my_pkg-child_unit.adb"},
        FilenameCase{"AnAccessToSubprogramFormalTypeHidesTheHeader",
                     "generic type F is access function return Integer; package P is", "return.ads"},
        FilenameCase{"OnlyAContextClause", "with Ada.Text_IO; use Ada.Text_IO;", ""},
        FilenameCase{"ASubunitWithANumberForAParent", "separate (1) procedure X is", ""},
        FilenameCase{"ALoneHeaderKeyword", "package", ""},
        FilenameCase{"AnEmptyText", "", ""},
        FilenameCase{"OneCharacter", "p", ""},
        FilenameCase{"AHeaderKeywordThenANonWord", "procedure ;", ";.adb"},
        FilenameCase{"ASlashWouldMakeAPath", "procedure / is", ""},
        FilenameCase{"TheDivisionOperatorWouldMakeAPath", "function \"/\" (L, R : T) return T;", ""}),
    [](const testing::TestParamInfo<FilenameCase>& info) { return std::string(info.param.name); });

TEST(UnitFilename, TheScanStopsAfterTheNameAndLeavesTheFlag)
{
    // One lexer serves all three calls, so each call must start afresh on its own text.
    Lexer lexer;
    // The name may go on after a dot, so the scan has to read one token past P before it knows the
    // name is complete. That token is "is" here.
    EXPECT_EQ(GetFilename(lexer, "package P is"), "p.ads");
    EXPECT_FALSE(lexer.PrevWasName) << "the last token read was \"is\"";
    EXPECT_EQ(GetFilename(lexer, "package P"), "p.ads");
    EXPECT_FALSE(lexer.PrevWasName) << "the scan read on to the end of the text";
    // Q is followed by something other than a dot, which ends the name. The parenthesis has been
    // read by then, and it is what sets the flag.
    EXPECT_EQ(GetFilename(lexer, "package P.Q )"), "p-q.ads");
    EXPECT_TRUE(lexer.PrevWasName) << "the last token read was \")\"";
}

}  // namespace

namespace {

TEST(GetUnitKind, TellsWhichUnitsCanBeAMainProgram)
{
    // The leading keyword outranks the header after it: a generic procedure is Generic and a
    // separate one is Subunit, not Subprogram. A context clause is passed over, so Hello still
    // counts as a Subprogram.
    const struct {
        const char* text;
        UnitKind kind;
    } cases[] = {
        {"with Ada.Text_IO;\nprocedure Hello is", UnitKind::Subprogram},
        {"function F return Integer is", UnitKind::Subprogram},
        {"PACKAGE BODY Stacks IS", UnitKind::PackageBody},
        {"package Stacks is", UnitKind::Declaration},
        {"generic type T is private; procedure Swap (A, B : in out T);", UnitKind::Generic},
        {"separate (Parent) procedure Q is", UnitKind::Subunit},
        {"separate (Parent) package body Child is", UnitKind::Subunit},
        {"-- nothing but a comment", UnitKind::None},
    };
    for (const auto& c : cases) {
        // A new lexer for each case keeps state left by one text from affecting the next.
        Lexer lexer;
        EXPECT_EQ(GetUnitKind(lexer, c.text), c.kind) << c.text;
    }
}

}  // namespace

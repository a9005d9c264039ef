// The single-file plans: every command line the Run menu's commands give,
// where they run, and which sources they refuse before anything runs.
#include <gtest/gtest.h>

#include "gnat/build_plan.h"
#include "gnat/source_path.h"
#include "gnat/tool_command.h"

namespace {

using adatools::UnitKind;
using gnat::BuildCommand;
using gnat::BuildPlan;
using gnat::CompilerOptions;
using gnat::PlanRefusal;
using gnat::PlanResult;

using Words = std::vector<std::string>;

// Sets the one option that adds "-f" to the command.
CompilerOptions Recompiling()
{
    CompilerOptions options;
    options.Recompile = true;
    return options;
}

// Sets two options at once: level 3 shows up as "-O3", and warnings turn "-gnato" into "-gnatowe".
CompilerOptions HighAndWarnings()
{
    CompilerOptions options;
    options.Optimisation = 3;
    options.Warnings = true;
    return options;
}

// For a single source, the working folder and both folder lists are the same folder, so one dir
// fills all three. It is copied each time, while the command and program are used once and moved.
BuildPlan Plan(Words command, std::string dir, std::string program)
{
    return {std::move(command), dir, {dir}, {dir}, std::move(program)};
}

// One row of the table: the arguments of SingleFilePlan and the plan or refusal it must give. The
// unit kind is passed in beside the path, so a row can pair any name with any kind.
struct PlanCase {
    const char* name;
    BuildCommand command;
    const char* source;
    UnitKind unit;
    CompilerOptions options;
    PlanResult expected;
    // GoogleTest finds this friend by argument-dependent lookup and prints the case's name for the
    // parameter, where it would otherwise dump the struct's raw bytes.
    friend void PrintTo(const PlanCase& c, std::ostream* out) { *out << c.name; }
};

class SingleFilePlanTest : public testing::TestWithParam<PlanCase> {};

// The result is either a refusal or a plan, and the kind must match before the contents are
// compared. A refusal is settled by its message alone.
TEST_P(SingleFilePlanTest, GivesTheCommandItsFoldersAndItsProgramOrRefuses)
{
    const PlanCase& c = GetParam();
    const PlanResult plan = gnat::SingleFilePlan(c.command, c.source, c.unit, c.options);
    if (const auto* refusal = std::get_if<PlanRefusal>(&plan)) {
        // Stops here when a plan was expected, as std::get on the wrong alternative would throw;
        // the unexpected refusal's message is printed to tell why.
        ASSERT_TRUE(std::holds_alternative<PlanRefusal>(c.expected)) << refusal->message;
        EXPECT_EQ(refusal->message, std::get<PlanRefusal>(c.expected).message);
        return;
    }
    ASSERT_TRUE(std::holds_alternative<BuildPlan>(c.expected)) << "no refusal";
    const BuildPlan& got = std::get<BuildPlan>(plan);
    const BuildPlan& want = std::get<BuildPlan>(c.expected);
    // Compared field by field, so that a failure shows which part of the plan is off.
    EXPECT_EQ(got.command, want.command);
    EXPECT_EQ(got.workingDir, want.workingDir);
    EXPECT_EQ(got.productDirs, want.productDirs);
    EXPECT_EQ(got.messageDirs, want.messageDirs);
    EXPECT_EQ(got.program, want.program);
}

// Expected both for a specification and for an untitled editor, whose source path is empty:
// neither name ends in ".adb".
const char kOnlyBodies[] = "Only body units (.adb files) can be built as programs";

// Compile leaves the program empty, while Build and Rebuild name the source without its extension.
// Rebuild brings an "-f" of its own, so with the recompile option there are two. The name is
// judged before the unit: pkg.ads gets the general refusal, but g.adb holding a specification gets
// one naming its kind. An unknown unit in a body file is let through. In "/src.ads/hello" the
// ".ads" belongs to the folder, so "-gnatc" is not added.
INSTANTIATE_TEST_SUITE_P(
    Commands, SingleFilePlanTest,
    testing::Values(
        PlanCase{"CompileABody", BuildCommand::Compile, "/src/hello.adb", UnitKind::Subprogram, {},
                 Plan({"gnatmake", "-c", "-gnato", "hello.adb"}, "/src/", "")},
        PlanCase{"CompileASpecificationChecksIt", BuildCommand::Compile, "/src/Pkg.ADS", UnitKind::Declaration, {},
                 Plan({"gnatmake", "-c", "-gnatc", "-gnato", "Pkg.ADS"}, "/src/", "")},
        PlanCase{"CompileAPackageBody", BuildCommand::Compile, "/src/stacks.adb", UnitKind::PackageBody, {},
                 Plan({"gnatmake", "-c", "-gnato", "stacks.adb"}, "/src/", "")},
        PlanCase{"CompileAnyOtherName", BuildCommand::Compile, "/src.ads/hello", UnitKind::None, {},
                 Plan({"gnatmake", "-c", "-gnato", "hello"}, "/src.ads/", "")},
        PlanCase{"Build", BuildCommand::Build, "/src/hello.adb", UnitKind::Subprogram, {},
                 Plan({"gnatmake", "-gnato", "hello.adb"}, "/src/", "/src/hello")},
        PlanCase{"BuildWithTheOptionsSwitches", BuildCommand::Build, "/src/hello.adb", UnitKind::Subprogram,
                 HighAndWarnings(), Plan({"gnatmake", "-O3", "-gnatowe", "hello.adb"}, "/src/", "/src/hello")},
        PlanCase{"BuildRecompilingAddsF", BuildCommand::Build, "/src/hello.adb", UnitKind::Subprogram, Recompiling(),
                 Plan({"gnatmake", "-f", "-gnato", "hello.adb"}, "/src/", "/src/hello")},
        PlanCase{"RebuildRecompilingHasFTwice", BuildCommand::Rebuild, "/src/hello.adb", UnitKind::Subprogram,
                 Recompiling(), Plan({"gnatmake", "-f", "-f", "-gnato", "hello.adb"}, "/src/", "/src/hello")},
        PlanCase{"AnUnknownUnitIsLeftToTheTool", BuildCommand::Build, "/src/Hello.ADB", UnitKind::None, {},
                 Plan({"gnatmake", "-gnato", "Hello.ADB"}, "/src/", "/src/Hello")},
        PlanCase{"BlanksAndCapitalsStayInOneArgument", BuildCommand::Build, "/My Src/My Hello.adb",
                 UnitKind::Subprogram, {},
                 Plan({"gnatmake", "-gnato", "My Hello.adb"}, "/My Src/", "/My Src/My Hello")},
        PlanCase{"ANameLikeASwitchIsGivenAsAPath", BuildCommand::Compile, "/src/-x.adb", UnitKind::Subprogram, {},
                 Plan({"gnatmake", "-c", "-gnato", "./-x.adb"}, "/src/", "")},
        PlanCase{"ANameLikeASwitchBuilds", BuildCommand::Build, "-x.adb", UnitKind::Subprogram, {},
                 Plan({"gnatmake", "-gnato", "./-x.adb"}, "", "./-x")},
        PlanCase{"BuildRefusesASpecification", BuildCommand::Build, "/src/pkg.ads", UnitKind::Declaration, {},
                 PlanRefusal{kOnlyBodies}},
        PlanCase{"RebuildRefusesAnUntitledEditor", BuildCommand::Rebuild, "", UnitKind::None, {},
                 PlanRefusal{kOnlyBodies}},
        PlanCase{"BuildRefusesAPackageBody", BuildCommand::Build, "/src/stacks.adb", UnitKind::PackageBody, {},
                 PlanRefusal{"stacks.adb is a package body: only a main subprogram can be built as a program"}},
        PlanCase{"RebuildRefusesASubunit", BuildCommand::Rebuild, "/src/p-q.adb", UnitKind::Subunit, {},
                 PlanRefusal{"p-q.adb is a subunit: only a main subprogram can be built as a program"}},
        PlanCase{"BuildRefusesASpecificationInABodyFile", BuildCommand::Build, "/src/g.adb", UnitKind::Declaration,
                 {}, PlanRefusal{"g.adb is a specification: only a main subprogram can be built as a program"}},
        PlanCase{"BuildRefusesAGenericUnit", BuildCommand::Build, "/src/swap.adb", UnitKind::Generic, {},
                 PlanRefusal{"swap.adb is a generic unit: only a main subprogram can be built as a program"}}),
    [](const testing::TestParamInfo<PlanCase>& info) { return info.param.name; });

// Only the command is split; the file name is added afterwards as the last argument, so "My
// Hello.adb" keeps its blank. Two blanks in a row, as after the first "-f", and the blank at the
// end give no empty arguments.
TEST(ToolArgumentsTest, SplitsTheCommandOnBlanksAndKeepsTheFileNameWhole)
{
    EXPECT_EQ(gnat::ToolArguments("gnatmake -gnato ", "hello.adb"), (Words{"gnatmake", "-gnato", "hello.adb"}));
    EXPECT_EQ(gnat::ToolArguments("gnatmake -f  -f -O2 -gnato ", "My Hello.adb"),
              (Words{"gnatmake", "-f", "-f", "-O2", "-gnato", "My Hello.adb"}));
}

// The folder keeps its closing slash, so the two parts put together give the path again. Without a
// slash the folder is empty and the whole text is the file name.
TEST(SourcePathTest, SplitsAtTheLastSlashKeepingCase)
{
    EXPECT_EQ(gnat::DirectoryPart("/Work/Src/Hello.adb"), "/Work/Src/");
    EXPECT_EQ(gnat::FilePart("/Work/Src/Hello.adb"), "Hello.adb");
    EXPECT_EQ(gnat::DirectoryPart("hello.adb"), "");
    EXPECT_EQ(gnat::FilePart("hello.adb"), "hello.adb");
}

TEST(SourcePathTest, OnlyANameEndingInAdbInAnyCaseIsABody)
{
    // Only the very end of the path counts: "/src.adb/hello" has the extension in a folder, and
    // "hello.adb.bak" and "hello.adbx" have more after it.
    const struct {
        const char* name;
        bool body;
    } cases[] = {
        {"/src/hello.adb", true},       {"/src/Hello.ADB", true},   {"/src/a.b/hello.Adb", true},
        {"/src/pkg.ads", false},        {"", false},                {"/src/hello", false},
        {"/src/hello.adb.bak", false},  {"/src.adb/hello", false},  {"/src/hello.adbx", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(gnat::IsBodyFileName(c.name), c.body) << c.name;
}

TEST(SourcePathTest, TheProgramIsTheSourceWithoutItsExtension)
{
    // Only the last extension goes, so "x.y.adb" gives "x.y". The result is empty when the file
    // name has no extension, even if a folder has a dot as in "/a.b/hello", or when nothing would
    // remain, as for ".adb". A bare name starting with a dash gets "./" in front, so that it
    // cannot be taken for a switch, while "hello.adb" stays plain "hello".
    const struct {
        const char* source;
        const char* program;
    } cases[] = {
        {"/src/hello.adb", "/src/hello"}, {"/a.b/hello", ""},   {"/src/.adb", ""},
        {"/src/x.y.adb", "/src/x.y"},     {"-x.adb", "./-x"},   {"hello.adb", "hello"},
        {"/src/my.units/main.unit.adb", "/src/my.units/main.unit"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(gnat::ProgramPath(c.source), c.program) << c.source;
}

}  // namespace

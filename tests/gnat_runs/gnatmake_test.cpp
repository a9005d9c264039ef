// Runs of the real gnatmake, on small programs in a private directory.
#include <QDir>
#include <QFileInfo>

#include "tests/gnat_runs/build_fixture.h"
#include "tests/support/offscreen_app.h"
#include "tests/support/qt_printers.h"

namespace buildtest {
namespace {

const QByteArray kHello = "with Ada.Text_IO;\nprocedure Hello is\nbegin\n   Ada.Text_IO.Put_Line (\"one\");\nend Hello;\n";

QByteArray HelloSaying(const QByteArray& word)
{
    return "with Ada.Text_IO;\nprocedure Hello is\nbegin\n   Ada.Text_IO.Put_Line (\"" + word + "\");\nend Hello;\n";
}

// A new QFileInfo for each call, since one kept across a build could answer with its cached time.
QDateTime Modified(const QString& path) { return QFileInfo(path).lastModified(); }

class GnatmakeTest : public BuildTest {};

TEST_F(GnatmakeTest, ACleanBuildMakesTheProgramAndShowsNothing)
{
    const QString source = WriteFile("hello.adb", kHello);
    // The blank at the end of the command does not become an empty argument; the source's name
    // follows -gnato directly.
    Compile(PlanOf("gnatmake -gnato ", source));
    EXPECT_FALSE(build->CompileFailed);
    EXPECT_EQ(build->CompileExitCode, 0);
    EXPECT_TRUE(ErrorLines().isEmpty()) << ErrorLines().join('\n').toStdString();
    EXPECT_FALSE(build->Compiling);
    EXPECT_EQ(build->BuildDir, Dir());
    // The list is sent twice: empty before the start, which clears what an earlier run left, and
    // again with the result. Nothing was kept, so the run ends without bringing up the errors.
    EXPECT_EQ(host.events, (QStringList{"lines 0 in " + Dir(), "started", "lines 0 in " + Dir(), "ended"}));
    EXPECT_EQ(RunProgram(FilePath("hello")), "one\n");
}

TEST_F(GnatmakeTest, AnErrorIsListedAsGnatReportsItAndTheWindowComesToTheFront)
{
    const QString source = WriteFile("hello.adb", "procedure Hello is\nbegin\n   null\nend Hello;\n");
    Compile(PlanOf("gnatmake -gnato ", source));
    EXPECT_TRUE(build->CompileFailed);
    // The tool's own exit code is kept as it is, not reduced to success or failure.
    EXPECT_EQ(build->CompileExitCode, 4);
    // The semicolon is missed right after null: three blanks and four letters fill columns 1 to 7,
    // so the place is 3:08.
    EXPECT_EQ(ErrorLines(), (QStringList{"hello.adb:3:08: error: missing \";\"",
                                              "gnatmake: \"hello.adb\" compilation error"}));
    EXPECT_EQ(host.shownLines, ErrorLines());
    EXPECT_EQ(host.events.last(), "ended, errors shown");
}

TEST_F(GnatmakeTest, ASpecificationCompilesAndWarningsOnlyCountAsSuccess)
{
    const QString spec = WriteFile("pkg.ads", "package Pkg is\n   X : Integer := 1;\nend Pkg;\n");
    // With -c gnatmake compiles without binding or linking, which a package alone could not go
    // through; pkg.ali is the proof that it was compiled.
    Compile(PlanOf("gnatmake -c -gnato ", spec));
    EXPECT_FALSE(build->CompileFailed);
    EXPECT_TRUE(QFileInfo::exists(FilePath("pkg.ali")));

    const QString unused = WriteFile("unused.adb", "procedure Unused is\n   X : Integer;\nbegin\n   null;\nend Unused;\n");
    Compile(PlanOf("gnatmake -c -gnatwa -gnato ", unused));
    EXPECT_FALSE(build->CompileFailed);
    ASSERT_FALSE(ErrorLines().isEmpty());
    EXPECT_TRUE(ErrorLines().front().startsWith("unused.adb:2:04: warning: ")) << ErrorLines().front().toStdString();
    // A kept line is enough to show the errors: the warning does so here although the run
    // succeeded.
    EXPECT_EQ(host.events.last(), "ended, errors shown");
}

TEST_F(GnatmakeTest, RecompileWithFCompilesAgainWhatIsUpToDate)
{
    const QString source = WriteFile("hello.adb", kHello);
    Compile(PlanOf("gnatmake -gnato ", source));
    const QDateTime built = Modified(FilePath("hello.o"));
    Compile(PlanOf("gnatmake -gnato ", source));
    // An equal time means that hello.o was not written again, so the rise checked below can only
    // come from -f.
    EXPECT_EQ(Modified(FilePath("hello.o")), built) << "an up-to-date build compiled again";
    Compile(PlanOf("gnatmake -f -f -gnato ", source));
    EXPECT_FALSE(build->CompileFailed);
    EXPECT_GT(Modified(FilePath("hello.o")), built);
}

TEST_F(GnatmakeTest, NamesWithBlanksAndCapitalsReachTheToolWhole)
{
    // A directory with a blank and capitals is the working directory as it is.
    const QString source = WriteFile("My Src/hello.adb", kHello);
    Compile(PlanOf("gnatmake -gnato ", source));
    EXPECT_FALSE(build->CompileFailed) << ErrorLines().join('\n').toStdString();
    EXPECT_EQ(build->BuildDir, Dir() + "My Src/");
    EXPECT_EQ(RunProgram(FilePath("My Src/hello")), "one\n");

    // A file name with a blank is one argument: the compiler reads the file.
    const QString blank = WriteFile("My Hello.adb", kHello);
    // Whether this build succeeds is left open. The warning alone shows that the compiler got the
    // name in one piece and read the file.
    Compile(PlanOf("gnatmake -gnato ", blank));
    ASSERT_FALSE(ErrorLines().isEmpty());
    // 2:11 is the H of Hello on the second line, after the ten characters of "procedure ".
    EXPECT_TRUE(ErrorLines().front().startsWith("My Hello.adb:2:11: warning: file name does not match unit name"))
        << ErrorLines().join('\n').toStdString();
}

// GNAT's time stamps are rounded to 2 seconds: each source here is written
// again right after the build that read it, within the same stamp.
TEST_F(GnatmakeTest, ASourceSavedRightAfterABuildIsCompiledAgain)
{
    WriteFile("words.ads", "package Words is\n   Word : constant String := \"one\";\nend Words;\n");
    const QString main = WriteFile(
        "hello.adb", "with Ada.Text_IO; with Words;\nprocedure Hello is\nbegin\n   Ada.Text_IO.Put_Line (Words.Word);\nend Hello;\n");
    Compile(PlanOf("gnatmake -gnato ", main));
    // The first build has to work and print the old word, or the changed words below would prove
    // nothing.
    ASSERT_FALSE(build->CompileFailed) << ErrorLines().join('\n').toStdString();
    ASSERT_EQ(RunProgram(FilePath("hello")), "one\n");

    // A specification that another unit depends on.
    WriteFile("words.ads", "package Words is\n   Word : constant String := \"two\";\nend Words;\n");
    // The new text is as long as the old one, so within the same stamp neither time nor size gives
    // the change away. hello.adb is unchanged and has to be compiled again only because it depends
    // on words.ads.
    Compile(PlanOf("gnatmake -gnato ", main));
    EXPECT_EQ(RunProgram(FilePath("hello")), "two\n");

    // The main body itself.
    WriteFile("hello.adb", HelloSaying("three"));
    // This body no longer uses Words, so "three" can come from nothing but the newly compiled
    // main.
    Compile(PlanOf("gnatmake -gnato ", main));
    EXPECT_EQ(RunProgram(FilePath("hello")), "three\n");
}

}  // namespace
}  // namespace buildtest

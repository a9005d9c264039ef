// Runs of stand-in tools on PATH, for what the real gnatmake does not give.
#include <QFile>
#include <QTimer>

#include "tests/gnat_runs/build_fixture.h"
#include "tests/support/qt_printers.h"

namespace buildtest {
namespace {

class StandInTest : public BuildTest {
protected:
    QString Source() { return WriteFile("x.adb", "procedure X is begin null; end X;\n"); }
};

TEST_F(StandInTest, OutputAndErrorGoIntoTheLogInTheOrderWritten)
{
    WriteStandIn("gnatmake", "echo \"args: $#|$1|$2\"\necho err1 >&2\necho out2\necho err3 >&2\n");
    build->Compile("gnatmake   -gnato ", WriteFile("a b.adb", ""));
    EXPECT_FALSE(build->CompileFailed);
    EXPECT_EQ(ErrorLines(), (QStringList{"args: 2|-gnato|a b.adb", "err1", "out2", "err3"}));
    EXPECT_EQ(host.events.last(), "ended, errors shown");
}

TEST_F(StandInTest, ANonZeroExitWithOnlyFilteredLinesIsReportedWithItsCode)
{
    WriteStandIn("gnatmake", "echo 'gcc -c x.adb'\necho 'gnatmake: \"x\" up to date.'\nexit 3\n");
    dialogs.ExpectError("Compilation failed: compiler exit code = 3");
    build->Compile("gnatmake -gnato ", Source());
    EXPECT_TRUE(build->CompileFailed);
    EXPECT_EQ(build->CompileExitCode, 3);
    EXPECT_TRUE(ErrorLines().isEmpty());
    EXPECT_EQ(host.events.last(), "ended");
}

TEST_F(StandInTest, AToolEndedByASignalIsAbandoned)
{
    WriteStandIn("gnatmake", "kill -KILL $$\n");
    dialogs.ExpectError("Compilation abandoned");
    build->Compile("gnatmake -gnato ", Source());
    EXPECT_TRUE(build->CompileFailed);
    EXPECT_EQ(build->CompileExitCode, -1);
}

TEST_F(StandInTest, AToolThatCannotStartIsReportedAndNothingRuns)
{
    dialogs.ExpectError("Compiler not found");
    build->Compile("no-such-gnat-tool -gnato ", Source());
    EXPECT_TRUE(build->CompileFailed);
    EXPECT_FALSE(build->Compiling);
    EXPECT_EQ(host.events, QStringList{"lines 0 in " + Dir()}) << "caption and commands were touched";

    // A tool that is there but not executable: the system's error code is given.
    host.events.clear();
    WriteStandIn("kestrix-stand-in", "exit 0\n", false);
    dialogs.ExpectError("Couldn't start compiler: error 13");
    build->Compile(StandInPath("kestrix-stand-in") + " ", Source());
    EXPECT_TRUE(build->CompileFailed);
    EXPECT_EQ(host.events, QStringList{"lines 0 in " + Dir()});
}

TEST_F(StandInTest, AnUnreadableLogIsReportedAndKeepsTheLastLines)
{
    WriteStandIn("gnatmake", "echo 'x.adb:1:1: warning: kept'\n");
    build->Compile("gnatmake -gnato ", Source());
    ASSERT_EQ(ErrorLines().size(), 1);
    host.events.clear();

    build->ErrorLogName = FilePath("missing/AdaLog");
    dialogs.ExpectError("Couldn't open error log");
    build->Compile("gnatmake -gnato ", WriteFile("sub/y.adb", ""));
    EXPECT_EQ(ErrorLines(), QStringList{"x.adb:1:1: warning: kept"});
    EXPECT_TRUE(build->CompileFailed);
    EXPECT_EQ(build->BuildDir, Dir() + "sub/");
    EXPECT_TRUE(host.events.isEmpty());
}

// The tool waits for a file that the test writes from inside the run, so
// the second run begins while the first one is under way.
TEST_F(StandInTest, ASecondRunDuringASlowOneCannotOpenTheLogAndTheFirstGoesOn)
{
    const QString go = FilePath("go");
    WriteStandIn("gnatmake", "echo \"slow $2\"\nwhile [ ! -e '" + QFile::encodeName(go) + "' ]; do sleep 0.02; done\n");
    const QString first = Source();
    const QString second = WriteFile("other/y.adb", "");
    bool secondRan = false;
    QTimer::singleShot(0, [&] {
        EXPECT_TRUE(build->Compiling);
        dialogs.ExpectError("Couldn't open error log");
        build->Compile("gnatmake -f -gnato ", second);
        EXPECT_TRUE(build->CompileFailed);
        EXPECT_EQ(build->BuildDir, Dir() + "other/");
        secondRan = true;
        QFile(go).open(QIODevice::WriteOnly);
    });
    build->Compile("gnatmake -gnato ", first);
    EXPECT_TRUE(secondRan) << "events were not served during the run";
    EXPECT_FALSE(build->CompileFailed);
    EXPECT_FALSE(build->Compiling);
    EXPECT_EQ(ErrorLines(), QStringList{"slow x.adb"});
    EXPECT_EQ(host.events, (QStringList{"lines 0 in " + Dir(), "started", "lines 1 in " + Dir(), "ended, errors shown"}));
}

}  // namespace
}  // namespace buildtest

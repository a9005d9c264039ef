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
    Compile(PlanOf("gnatmake   -gnato ", WriteFile("a b.adb", "")));
    EXPECT_FALSE(build->CompileFailed);
    EXPECT_EQ(ErrorLines(), (QStringList{"args: 2|-gnato|a b.adb", "err1", "out2", "err3"}));
    EXPECT_EQ(host.events.last(), "ended, errors shown");
}

// As the editor reads a file: a line of valid UTF-8 as UTF-8, any other
// line as Latin-1, whatever the locale.
TEST_F(StandInTest, EachLineIsDecodedAsTheEditorDecodesFiles)
{
    WriteStandIn("gnatmake", "printf 'caf\\303\\251.adb:1:1: warning: x\\n'\nprintf 'caf\\351.adb:2:1: warning: y\\n'\n");
    Compile(PlanOf("gnatmake -gnato ", Source()));
    EXPECT_EQ(ErrorLines(), (QStringList{QString::fromUtf8("caf\u00e9.adb:1:1: warning: x"),
                                              QString::fromUtf8("caf\u00e9.adb:2:1: warning: y")}));
}

TEST_F(StandInTest, ANonZeroExitWithOnlyFilteredLinesIsReportedWithItsCode)
{
    WriteStandIn("gnatmake", "echo 'gcc -c x.adb'\necho 'gnatmake: \"x\" up to date.'\nexit 3\n");
    dialogs.ExpectError("Compilation failed: compiler exit code = 3");
    Compile(PlanOf("gnatmake -gnato ", Source()));
    EXPECT_TRUE(build->CompileFailed);
    EXPECT_EQ(build->CompileExitCode, 3);
    EXPECT_TRUE(ErrorLines().isEmpty());
    EXPECT_EQ(host.events.last(), "ended");
}

TEST_F(StandInTest, AToolEndedByASignalIsAbandoned)
{
    WriteStandIn("gnatmake", "kill -KILL $$\n");
    dialogs.ExpectError("Compilation abandoned");
    Compile(PlanOf("gnatmake -gnato ", Source()));
    EXPECT_TRUE(build->CompileFailed);
    EXPECT_EQ(build->CompileExitCode, -1);
}

TEST_F(StandInTest, AToolThatCannotStartIsReportedAndNothingRuns)
{
    dialogs.ExpectError("Compiler not found");
    Compile(PlanOf("no-such-gnat-tool -gnato ", Source()));
    EXPECT_TRUE(build->CompileFailed);
    EXPECT_FALSE(build->Compiling);
    EXPECT_EQ(host.events, QStringList{"lines 0 in " + Dir()}) << "caption and commands were touched";

    // A tool that is there but not executable: the system's error code is given.
    host.events.clear();
    WriteStandIn("kestrix-stand-in", "exit 0\n", false);
    dialogs.ExpectError("Couldn't start compiler: error 13");
    Compile(PlanOf(StandInPath("kestrix-stand-in") + " ", Source()));
    EXPECT_TRUE(build->CompileFailed);
    EXPECT_EQ(host.events, QStringList{"lines 0 in " + Dir()});
}

// The system's own code for the tool's start: a folder that vanished is no
// missing compiler, and a code with no message of its own is given as such.
TEST_F(StandInTest, AStartFailureGivesTheSystemsReason)
{
    WriteStandIn("gnatmake", "exit 0\n");
    ASSERT_TRUE(QFile::link(StandInPath("loop"), StandInPath("loop")));
    const struct {
        const char* name;
        gnat::BuildPlan plan;
        QString message;
    } cases[] = {
        {"a folder that vanished", PlanOf("gnatmake -gnato ", FilePath("gone/x.adb")),
         "Couldn't start compiler in \"" + Dir() + "gone/\": No such file or directory"},
        {"a tool that is a link to itself", PlanOf(StandInPath("loop") + " ", Source()),
         "Couldn't start compiler: error 40"},
    };
    for (const auto& c : cases) {
        dialogs.ExpectError(c.message);
        Compile(c.plan);
        dialogs.VerifyAllSeen();
        EXPECT_TRUE(build->CompileFailed) << c.name;
        EXPECT_FALSE(build->Compiling) << c.name;
    }
}

TEST_F(StandInTest, AnUnreadableLogIsReportedAndKeepsTheLastLines)
{
    WriteStandIn("gnatmake", "echo 'x.adb:1:1: warning: kept'\n");
    Compile(PlanOf("gnatmake -gnato ", Source()));
    ASSERT_EQ(ErrorLines().size(), 1);
    host.events.clear();

    build->ErrorLogName = FilePath("missing/AdaLog");
    dialogs.ExpectError("Couldn't open error log");
    Compile(PlanOf("gnatmake -gnato ", WriteFile("sub/y.adb", "")));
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
        build->Compile(PlanOf("gnatmake -f -gnato ", second));
        EXPECT_TRUE(build->CompileFailed);
        EXPECT_EQ(build->BuildDir, Dir() + "other/");
        secondRan = true;
        QFile(go).open(QIODevice::WriteOnly);
    });
    Compile(PlanOf("gnatmake -gnato ", first));
    EXPECT_TRUE(secondRan) << "events were not served during the run";
    EXPECT_FALSE(build->CompileFailed);
    EXPECT_FALSE(build->Compiling);
    EXPECT_EQ(ErrorLines(), QStringList{"slow x.adb"});
    EXPECT_EQ(host.events, (QStringList{"lines 0 in " + Dir(), "started", "lines 1 in " + Dir(), "ended, errors shown"}));
}

}  // namespace
}  // namespace buildtest

// Run Program and Halt Program through the main window: the launcher beside
// the test program, the stand-in terminal as its terminal, and the probe
// program as the program built from hello.adb (or a stand-in gnatmake that
// leaves a warning).
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QMdiArea>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include "IDEmain/tool_bar.h"
#include "tests/gui/main_form_fixture.h"
#include "tests/support/launcher_support.h"

// Starts and ends programs from a main window and checks the effect on the commands, the caption,
// the hand-over file and the processes themselves. SetUp puts the environment and PATH in place
// before it starts the window and opens hello.adb, so that processes started later inherit the
// changes. A test then marks hello as built or writes a gnatmake script into the folder on PATH,
// sets PROBE_MODE if the program should wait for input, and triggers the run. WaitForProgram has
// to come before any use of the program's pid, since it matches the hand-over file with what the
// terminal shows.
extern char** environ;

namespace guitest {
namespace {

using testsupport::Field;
using testsupport::ProcessGone;
using testsupport::ReadText;

const QByteArray kHello = "procedure Hello is\nbegin\n   null;\nend Hello;\n";

// Filled by position in kIdle, kRunning, States and the tests' own literals, so a field moved or
// added must be followed in all of them. The defaulted comparison lets one EXPECT_EQ check the
// five flags together.
struct CommandStates {
    bool run, build, compile, halt, fullRebuild;
    bool operator==(const CommandStates&) const = default;
};
// googletest finds this through the argument's namespace; without it a failed comparison would
// print raw bytes instead of named flags.
std::ostream& operator<<(std::ostream& out, const CommandStates& s)
{
    return out << "run " << s.run << ", build " << s.build << ", compile " << s.compile << ", halt " << s.halt
               << ", full rebuild " << s.fullRebuild;
}
constexpr CommandStates kIdle{true, true, true, false, true};
// Full Rebuild stays enabled during a run, and the full-rebuild test below depends on that:
// triggering a disabled action does nothing.
constexpr CommandStates kRunning{false, false, false, true, true};

class RunCommandsTest : public MainFormTest {
protected:
    void SetUp() override
    {
        MainFormTest::SetUp();
        for (const std::string& change : terminal_.EnvironmentChanges()) {
            // Split at the first '=', so that the value may hold one itself: "A=b=c" sets A to
            // "b=c".
            const std::size_t equals = change.find('=');
            ::setenv(change.substr(0, equals).c_str(), change.substr(equals + 1).c_str(), 1);
        }
        ::setenv("PROBE_MODE", "exit", 1);
        ASSERT_TRUE(tools_.isValid());
        oldPath_ = qgetenv("PATH");
        // In front of the old PATH, so that a gnatmake written into the folder later in a test is
        // found before an installed one.
        qputenv("PATH", QFile::encodeName(tools_.path()) + ":" + oldPath_);
        Start();
        hello_ = Form().Children().OpenChild(WriteFile(QStringLiteral("hello.adb"), kHello));
        ASSERT_NE(hello_, nullptr);
    }
    void TearDown() override
    {
        MainFormTest::TearDown();
        // Environment changes belong to the whole process, so they are undone here or the next
        // test would inherit them.
        qputenv("PATH", oldPath_);
        for (const char* name : {"KESTRIX_TERMINAL", "STANDIN_DIR", "PROBE_MODE"})
            ::unsetenv(name);
    }

    // The probe stands for the program built from hello.adb, built already.
    void BuiltHello()
    {
        // copy_file without an overwrite option throws when the target exists, so a test can call
        // this once and not after a build has left a hello there.
        std::filesystem::copy_file(PROBE_PATH, FilePath(QStringLiteral("hello")).toStdString());
        MarkBuilt(hello_);
    }
    // A shell script, named gnatmake, first on PATH.
    void StandInGnatmake(const QByteArray& body) { WriteStandInGnatmake(tools_.path(), body); }

    void RunProgram()
    {
        Form().Frame().RunProgramMenu->trigger();
        AwaitToolRun();
    }
    void HaltProgram() { Form().ToolBar().HaltButton->click(); }
    bool Running() { return Form().RunState().IsRunning(); }

    // The menu items; each button must agree with its item.
    CommandStates States()
    {
        const idemain::FrameMenus& frame = Form().Frame();
        const idemain::TToolBar& bar = Form().ToolBar();
        // These are EXPECTs because ASSERT cannot be used in a function that returns a value;
        // after a mismatch the caller still gets the menu states to compare.
        EXPECT_EQ(bar.RunButton->isEnabled(), frame.RunProgramMenu->isEnabled());
        EXPECT_EQ(bar.BuildButton->isEnabled(), frame.BuildProgramMenu->isEnabled());
        EXPECT_EQ(bar.CompileButton->isEnabled(), frame.CompileFileMenu->isEnabled());
        EXPECT_EQ(bar.HaltButton->isEnabled(), frame.HaltProgramMenu->isEnabled());
        return {frame.RunProgramMenu->isEnabled(), frame.BuildProgramMenu->isEnabled(),
                frame.CompileFileMenu->isEnabled(), frame.HaltProgramMenu->isEnabled(),
                frame.FullRebuildMenu->isEnabled()};
    }

    // The hand-over file, beside the settings file.
    std::string HandoverPath() const { return QFileInfo(SettingsPath()).path().toStdString() + "/Process"; }
    std::string Handover() const { return ReadText(HandoverPath()); }
    // The program's pid, once the launcher has handed it over.
    pid_t WaitForProgram()
    {
        // The non-empty check matters before the launcher has written anything, when two empty
        // texts could compare equal. Matching the pid the program printed also rules out a "0"
        // left by an earlier run.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return !Handover().empty() && Handover() == Field(terminal_.Output(), "pid"); }, 5000))
            << terminal_.Output();
        // A timeout above does not stop the test; an empty hand-over then gives pid 0.
        return static_cast<pid_t>(std::atol(Handover().c_str()));
    }
    bool WaitForIdle() { return QTest::qWaitFor([&] { return !Running(); }, 5000); }

    // Runs hello waiting for input, ends the run with end, and checks that
    // the program and its console are gone and the hand-over reads "0".
    void EndAProgramWaitingForInput(const std::function<void()>& end)
    {
        // Form() is used again after end returns, even when end closes the window. An ASSERT that
        // fails in here or inside end leaves just that function, not the whole test.
        BuiltHello();
        ::setenv("PROBE_MODE", "read", 1);
        RunProgram();
        const pid_t program = WaitForProgram();
        ASSERT_TRUE(QTest::qWaitFor([&] { return terminal_.InnerPid() > 0; }));
        // Both pids are noted before end is called, because the run that supplies them is over
        // afterwards.
        const pid_t console = terminal_.InnerPid();
        end();
        // Checked without waiting: end must have made the window idle and reset the hand-over by
        // the time it returns. The processes may take a moment longer to vanish, so they are
        // polled.
        EXPECT_FALSE(Running());
        EXPECT_EQ(Handover(), "0");
        EXPECT_TRUE(QTest::qWaitFor([&] { return ProcessGone(program) && ProcessGone(console); }, 5000));
    }

    testsupport::StandinTerminal terminal_{STANDIN_TERMINAL};
    editor::TEditChild* hello_ = nullptr;

private:
    QTemporaryDir tools_;
    QByteArray oldPath_;
};

TEST_F(RunCommandsTest, RunOnAnUpToDateEditorStartsAtOnceAndTheEndOfTheLauncherMakesTheWindowIdle)
{
    BuiltHello();
    ASSERT_EQ(States(), kIdle);
    RunProgram();  // no build, no box: the scripted dialogs allow none
    ASSERT_TRUE(Running());
    EXPECT_EQ(Form().windowTitle(), "Kestrix - [Running]");
    EXPECT_EQ(States(), kRunning);
    WaitForProgram();
    // The program must start in the folder of its source; chopped(1) takes off the trailing slash,
    // as in "/tmp/x/" to "/tmp/x".
    EXPECT_EQ(Field(terminal_.Output(), "cwd"), FilePath({}).chopped(1).toStdString());

    // Another child activated gives Build and Compile back, never Run.
    editor::TEditChild* other = Form().Children().OpenChild(WriteFile(QStringLiteral("other.adb"), kHello));
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(States(), (CommandStates{false, true, true, true, true}));

    ASSERT_TRUE(QTest::qWaitFor([&] { return terminal_.Output().find("Press RETURN") != std::string::npos; }));
    // Lets the event loop turn for a while, so that a run wrongly ended at the prompt would be
    // noticed by the next check.
    QTest::qWait(150);
    EXPECT_TRUE(Running()) << "the run lasts until RETURN";
    terminal_.Type("\n");
    ASSERT_TRUE(WaitForIdle());
    EXPECT_EQ(Form().windowTitle(), "Kestrix");
    EXPECT_EQ(States(), kIdle);
    EXPECT_EQ(Handover(), "0");
}

TEST_F(RunCommandsTest, RunAfterAFailedCompileFileOnAnUpToDateEditorDoesNothing)
{
    BuiltHello();
    StandInGnatmake("exit 1\n");
    // Both boxes belong to the failed compile. The run after it has none scripted, so it has to
    // stop silently even though hello was marked as built.
    dialogs.ExpectError(QStringLiteral("Compilation failed: compiler exit code = 1"));
    dialogs.ExpectInformation(QStringLiteral("There are errors"));
    Form().Frame().CompileFileMenu->trigger();
    AwaitToolRun();
    RunProgram();
    EXPECT_FALSE(Running());
    EXPECT_EQ(Form().windowTitle(), "Kestrix");
    EXPECT_EQ(States(), kIdle);
}

// The program on disk was built from the old text: running it would run
// what the user has since changed.
TEST_F(RunCommandsTest, ASaveAllThatFailsStopsRunProgramOfAnUpToDateEditor)
{
    BuiltHello();
    const QByteArray otherText = "procedure Other is\nbegin\n   null;\nend Other;\n";
    editor::TEditChild* other = Form().Children().OpenChild(WriteFile(QStringLiteral("other.adb"), otherText));
    ASSERT_NE(other, nullptr);
    TypeText(other, QString::fromUtf8(otherText) + "-- changed\n");
    // A FIFO takes the place of the file, so the save fails because of what stands at the path and
    // the modified text stays unsaved.
    ASSERT_TRUE(QFile::remove(FilePath(QStringLiteral("other.adb"))));
    ASSERT_EQ(::mkfifo(QFile::encodeName(FilePath(QStringLiteral("other.adb"))).constData(), 0644), 0);
    // Opening other.adb made it the active child; Run Program must act on hello again.
    Form().MdiArea()->setActiveSubWindow(hello_);
    // Proves that hello still counts as built, so that the failed save is what stops the run.
    ASSERT_EQ(Form().ToolRunner().LastBuiltId, hello_->ChildId());
    dialogs.ExpectError("Cannot save file \"" + FilePath(QStringLiteral("other.adb")) + "\": Not a regular file");
    RunProgram();
    EXPECT_FALSE(Running());
    EXPECT_EQ(Form().windowTitle(), "Kestrix");
}

TEST_F(RunCommandsTest, ABuildThatLeavesOnlyWarningsSaysSoAndThenRuns)
{
    // hello is not marked as built here, so Run Program builds first. The script prints a warning,
    // leaves the probe as hello in its working folder and succeeds with exit code 0.
    StandInGnatmake("echo 'hello.adb:1:01: warning: a warning'\ncp '" + QByteArray(PROBE_PATH) +
                    "' hello\nexit 0\n");
    dialogs.ExpectInformation(QStringLiteral("There are errors"));
    RunProgram();
    EXPECT_TRUE(Running());
    WaitForProgram();
    HaltProgram();
    EXPECT_FALSE(Running());
}

TEST_F(RunCommandsTest, AFullRebuildDuringARunKeepsTheRunningCaptionAndGivesBuildAndCompileBack)
{
    BuiltHello();
    ::setenv("PROBE_MODE", "read", 1);
    RunProgram();
    WaitForProgram();
    // Written once the program is waiting for input, so that the run outlasts the rebuild. Build
    // and Compile were disabled by the run and come back when the rebuild is over.
    StandInGnatmake("exit 0\n");
    Form().Frame().FullRebuildMenu->trigger();
    AwaitToolRun();
    EXPECT_TRUE(Running());
    EXPECT_EQ(Form().windowTitle(), "Kestrix - [Running]");
    EXPECT_EQ(States(), (CommandStates{false, true, true, true, true}));
    HaltProgram();
}

TEST_F(RunCommandsTest, HaltEndsTheProgramWaitingForInputAndItsConsole)
{
    // The caption and the commands are checked straight after the click, with no event loop in
    // between, so Halt has to finish its work before it returns.
    EndAProgramWaitingForInput([&] {
        HaltProgram();
        EXPECT_EQ(Form().windowTitle(), "Kestrix");
        EXPECT_EQ(States(), kIdle);
    });
}

TEST_F(RunCommandsTest, ClosingTheWindowEndsTheProgramWaitingForInputFirst)
{
    EndAProgramWaitingForInput([&] { ASSERT_TRUE(CloseMainForm()); });
}

TEST_F(RunCommandsTest, AHandoverNamingAnUnrelatedProcessLeavesItRunningThroughHalt)
{
    const pid_t unrelated = testsupport::StartUnrelatedSleeper();
    ASSERT_GT(unrelated, 0);

    BuiltHello();
    ::setenv("PROBE_MODE", "read", 1);
    RunProgram();
    const pid_t program = WaitForProgram();
    // The hand-over now names a process that the launcher did not start, as a stale or reused pid
    // would.
    testsupport::WriteText(HandoverPath(), std::to_string(unrelated));
    HaltProgram();
    // With WNOHANG, waitpid returns 0 while the child lives, and its pid once it has ended.
    EXPECT_EQ(::waitpid(unrelated, nullptr, WNOHANG), 0) << "the unrelated process was ended";
    EXPECT_EQ(Handover(), "0");
    // The real program must go although the file no longer named it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return ProcessGone(program); }, 5000));
    ::kill(unrelated, SIGKILL);
    ::waitpid(unrelated, nullptr, 0);
}

}  // namespace
}  // namespace guitest

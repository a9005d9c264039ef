// The run state: conpause started and watched for kestrix, the end of a run
// noticed, and Halt ending the program and its console but nothing else.
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <spawn.h>
#include <sys/wait.h>

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>

#include "runs/handover_file.h"
#include "runs/process_end.h"
#include "runs/process_spawn.h"
#include "runs/run_marker.h"
#include "runs/run_state.h"
#include "tests/support/launcher_support.h"

extern char** environ;

namespace {

using platform::ReadHandoverPid;
using platform::RunState;
using testsupport::Field;
using testsupport::ProcessGone;
using testsupport::ReadText;
using testsupport::ScratchDir;
using testsupport::WaitFor;
using testsupport::WriteText;

// Keeps one QCoreApplication alive around all the tests, since signal spies and event waits need
// an application object.
class CoreAppEnvironment : public testing::Environment {
public:
    void SetUp() override { app_ = std::make_unique<QCoreApplication>(argc_, argv_); }
    // Destroys the application here, while the program is still in main, rather than during static
    // destruction.
    void TearDown() override { app_.reset(); }

private:
    // QCoreApplication keeps references to argc and argv, so they are members and, being declared
    // before app_, outlive it.
    int argc_ = 1;
    char name_[16] = "run_state_tests";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QCoreApplication> app_;
};
// Runs during static initialization, so the environment is registered before the tests start.
// GoogleTest takes ownership of the object.
testing::Environment* const kCoreApp = testing::AddGlobalTestEnvironment(new CoreAppEnvironment);

TEST(ProcessEnd, ReportsTheExitCodeOrASignalOnceTheChildHasEnded)
{
    const struct {
        // In the last two scripts $$ is the shell's own pid, so the child itself dies by the
        // signal. A death by signal has no exit code and is given as -1.
        const char* script;
        int code;
    } cases[] = {{"exit 3", 3}, {"exit 0", 0}, {"kill -KILL $$", -1}, {"kill -TERM $$", -1}};
    for (const auto& c : cases) {
        platform::SpawnRequest request;
        request.argv = {"/bin/sh", "-c", c.script};
        const pid_t pid = platform::SpawnProcess(request);
        ASSERT_GT(pid, 0) << c.script;
        platform::ProcessEnd end(pid);
        // The spy is in place before wait runs the event loop, so even a child that ended at once
        // is noticed.
        QSignalSpy ended(&end, &platform::ProcessEnd::Ended);
        ASSERT_TRUE(ended.wait(5000)) << c.script;
        EXPECT_EQ(platform::ExitCodeOf(ended.at(0).at(0).toInt()), c.code) << c.script;
        EXPECT_TRUE(end.Reaped());
        // waitpid gives 0 for a running child and the pid for one that ended but was not
        // collected; -1 means there is no such child left.
        EXPECT_EQ(::waitpid(pid, nullptr, WNOHANG), -1) << "reaped";
    }
}

TEST(SpawnProcess, GivesTheSystemsOwnCodeWhenTheProgramOrItsFolderFails)
{
    const struct {
        const char* program;
        const char* directory;
        // Failures come back as a negated errno value, which cannot be mistaken for a pid.
        // /bin/true in a missing folder shows that the folder alone is enough to fail, and
        // /dev/null exists but is not executable.
        int result;
    } cases[] = {{"/nonexistent/tool", "", -ENOENT}, {"/bin/true", "/nonexistent", -ENOENT}, {"/dev/null", "", -EACCES}};
    for (const auto& c : cases) {
        platform::SpawnRequest request;
        request.argv = {c.program};
        request.directory = c.directory;
        EXPECT_EQ(platform::SpawnProcess(request), c.result) << c.program << " in " << c.directory;
    }
}

TEST(HandoverFile, ReadsAPositivePidAndCountsAnythingElseAsZero)
{
    ScratchDir dir;
    const QString path = QString::fromStdString(dir / "Process");
    EXPECT_EQ(ReadHandoverPid(path), 0) << "missing";
    const struct {
        const char* text;
        // White space around the number is accepted, but "12abc" is refused rather than read as
        // 12, and 99999999999 does not fit a 32-bit pid. Zero and negative numbers matter because
        // kill takes them as process groups: 0 is the caller's own and -5 is group 5.
        pid_t pid;
    } cases[] = {{"4321", 4321}, {" 12\n", 12}, {"0", 0}, {"", 0}, {"-5", 0}, {"12abc", 0}, {"99999999999", 0}};
    for (const auto& c : cases) {
        WriteText(dir / "Process", c.text);
        EXPECT_EQ(ReadHandoverPid(path), c.pid) << '"' << c.text << '"';
    }
    // Zero is the value for no program, and it is written as the bare digit without a line end.
    EXPECT_TRUE(platform::WriteHandoverPid(path, 0));
    EXPECT_EQ(ReadText(dir / "Process"), "0");
}

TEST(RunMarker, MatchesOnlyTheWholeMarkerInTheProcesssEnvironment)
{
    // These are std::string objects because posix_spawn takes pointers to writable characters.
    std::string sleep = "/bin/sleep", seconds = "30", marker = "KESTRIX_RUN_ID=123:456";
    char* argv[] = {sleep.data(), seconds.data(), nullptr};
    // The marker is the child's whole environment, so nothing inherited from the test can produce
    // a match.
    char* envp[] = {marker.data(), nullptr};
    pid_t pid = -1;
    ASSERT_EQ(posix_spawn(&pid, sleep.c_str(), nullptr, nullptr, argv, envp), 0);
    // posix_spawn may return while exec is still laying out the new environment.
    WaitFor([&] { return !ReadText("/proc/" + std::to_string(pid) + "/environ").empty(); });
    EXPECT_TRUE(platform::ProcessCarriesMarker(pid, "123:456"));
    // "123:45" is a prefix of the real marker; accepting it would mix up runs whose markers begin
    // alike. An empty marker matches nothing either.
    EXPECT_FALSE(platform::ProcessCarriesMarker(pid, "123:45"));
    EXPECT_FALSE(platform::ProcessCarriesMarker(pid, ""));
    EXPECT_FALSE(platform::ProcessCarriesMarker(::getpid(), "123:456"));
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);

    const std::string own = platform::RunMarkerOf(::getpid());
    // rfind with position 0 tests for a prefix: for pid 4321 the marker must begin with "4321:".
    // The size check below then asks for at least one character after the colon.
    EXPECT_EQ(own.rfind(std::to_string(::getpid()) + ":", 0), 0u);
    EXPECT_GT(own.size(), std::to_string(::getpid()).size() + 1);
}

// A source hello.adb whose built program hello is the probe program, the
// stand-in terminal as the launcher's terminal, and the hand-over file in
// the scratch directory.
class RunStateTest : public testing::Test {
protected:
    void SetUp() override
    {
        std::filesystem::copy_file(PROBE_PATH, dir_ / "hello");
        std::filesystem::create_directories(dir_ / "config/Kestrix");
        ::setenv("XDG_CONFIG_HOME", (dir_ / "config").c_str(), 1);
        // Each change has the form NAME=value and is split at the first equals sign, so a value
        // may contain further ones.
        for (const std::string& change : terminal_.EnvironmentChanges())
            ::setenv(change.substr(0, change.find('=')).c_str(), change.substr(change.find('=') + 1).c_str(), 1);
    }
    void TearDown() override
    {
        // Variables set through setenv outlive the fixture, so they are removed here before the
        // next test.
        for (const char* name : {"XDG_CONFIG_HOME", "KESTRIX_TERMINAL", "STANDIN_DIR", "PROBE_MODE"})
            ::unsetenv(name);
    }
    QString Program() const { return QString::fromStdString(dir_ / "hello"); }
    // Returns the raw text, so that "0" after a run can be told from a file that is missing or
    // empty.
    std::string Handover() const { return ReadText(dir_ / "config/Kestrix/Process"); }
    // Starts a run of hello; mode is what the probe does (exit, read).
    std::unique_ptr<RunState> StartRun(const char* mode = "exit")
    {
        terminal_.Forget();
        ::setenv("PROBE_MODE", mode, 1);
        // The probe's mode is set above, before Run, because a child gets its environment when it
        // is started.
        auto run = std::make_unique<RunState>(CONPAUSE_DIR, platform::HandoverFilePath());
        EXPECT_EQ(run->Run(Program()), QString());
        EXPECT_TRUE(run->IsRunning());
        return run;
    }
    pid_t WaitForProgram()
    {
        // Waits until the hand-over file and the program's own output name the same pid. Checking
        // only for a non-empty file could pick up the "0" left by an earlier run.
        EXPECT_TRUE(WaitFor([&] { return !Handover().empty() && Handover() == Field(terminal_.Output(), "pid"); }))
            << terminal_.Output();
        return static_cast<pid_t>(std::atol(Handover().c_str()));
    }

    ScratchDir dir_;
    testsupport::StandinTerminal terminal_{STANDIN_TERMINAL};
};

TEST_F(RunStateTest, TheEndOfTheLauncherEndsTheRunAndResetsTheHandover)
{
    std::unique_ptr<RunState> run = StartRun();
    QSignalSpy ended(run.get(), &RunState::Ended);
    // The prompt shows that the program has ended while the launcher still waits, which is the
    // state the zero count of Ended below is about.
    ASSERT_TRUE(WaitFor([&] { return terminal_.Output().find("Press RETURN") != std::string::npos; }))
        << terminal_.Output();
    EXPECT_EQ(Field(terminal_.Output(), "cwd"), dir_.Path()) << "runs in the source's directory";
    EXPECT_EQ(Field(terminal_.Output(), "args"), "");
    WaitForProgram();
    EXPECT_EQ(ended.count(), 0) << "the run lasts until RETURN";

    // RETURN lets the launcher finish, and it is the launcher's end, not the program's, that emits
    // Ended.
    terminal_.Type("\n");
    ASSERT_TRUE(ended.wait(3000));
    EXPECT_EQ(ended.count(), 1);
    EXPECT_FALSE(run->IsRunning());
    EXPECT_EQ(Handover(), "0");
}

TEST_F(RunStateTest, HaltEndsAProgramWaitingForInputWithItsConsoleAndResetsTheHandover)
{
    // Three ways to stop a run that waits for input; each must take the program and its console
    // along.
    enum class End { Halt, Destruction, SecondRun };
    struct Case {
        const char* name;
        End end;
    } cases[] = {{"Halt", End::Halt},
                 {"the run state destroyed, as when kestrix closes", End::Destruction},
                 {"a second run started", End::SecondRun}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<RunState> run = StartRun("read");
        QSignalSpy ended(run.get(), &RunState::Ended);
        // The pids are noted while the run is alive, since it may be destroyed or have a new
        // launcher by the time they are checked.
        const pid_t launcher = run->LauncherPid();
        const pid_t program = WaitForProgram();
        EXPECT_TRUE(platform::ProcessCarriesMarker(program, platform::RunMarkerOf(launcher)))
            << "Halt can tell the program is this run's";
        ASSERT_TRUE(WaitFor([&] { return terminal_.InnerPid() > 0; }));
        const pid_t console = terminal_.InnerPid();
        if (c.end == End::Destruction) {
            run.reset();
        } else if (c.end == End::Halt) {
            run->Halt();
            // The count is read without running the event loop, so Halt has to emit Ended before
            // it returns.
            EXPECT_EQ(ended.count(), 1);
            EXPECT_FALSE(run->IsRunning());
        } else {
            ::setenv("PROBE_MODE", "exit", 1);
            // Starting again first ends the old run, which accounts for the one Ended signal, and
            // then starts a launcher with a new pid.
            EXPECT_EQ(run->Run(Program()), QString());
            EXPECT_EQ(ended.count(), 1);
            EXPECT_NE(run->LauncherPid(), launcher);
        }
        // After a second run the file may already hold the new program's pid, so "0" is expected
        // only in the other two cases.
        if (c.end != End::SecondRun) {
            EXPECT_EQ(Handover(), "0");
        }
        EXPECT_TRUE(WaitFor([&] { return ProcessGone(program) && ProcessGone(console); }));
        // The launcher's end is served as an event, which reaps it.
        EXPECT_TRUE(QTest::qWaitFor([&] { return ::waitpid(launcher, nullptr, WNOHANG) == -1; }))
            << "the launcher was not reaped";
    }
}

// The live processes of the run whose command line is words, NUL-separated
// as /proc gives it.
std::vector<pid_t> RunProcessesRunning(const std::string& words, const std::string& marker)
{
    std::vector<pid_t> found;
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        const std::string name = entry.path().filename();
        // /proc also holds entries that are not processes; only names made of digits alone can go
        // to stol.
        if (name.find_first_not_of("0123456789") != std::string::npos)
            continue;
        const pid_t pid = static_cast<pid_t>(std::stol(name));
        // The command line alone could match a sleep started by someone else, so the process must
        // also be alive and carry this run's marker.
        if (ReadText(entry.path() / "cmdline") == words && !ProcessGone(pid) &&
            platform::ProcessCarriesMarker(pid, marker))
            found.push_back(pid);
    }
    return found;
}

// A program that starts a process ignoring SIGTERM, SIGHUP and SIGINT in
// its own process group and one in a session of its own, and then waits
// for them (PROBE_MODE=wait) or ends at once.
constexpr const char* kProgramWithChildren =
    "#!/bin/sh\n"
    "sh -c \"trap '' TERM HUP INT; exec sleep 303\" &\n"
    "setsid sleep 304 &\n"
    "if [ \"$PROBE_MODE\" = wait ]; then wait; fi\n";

TEST_F(RunStateTest, HaltEndsEveryProcessTheProgramStartedInItsGroupOrNotWhileItRunsAndAfterItEnded)
{
    // Replaces the probe with a script that does not print its pid, so this test waits for the two
    // sleeps instead of calling WaitForProgram.
    WriteText(dir_ / "hello", kProgramWithChildren);
    std::filesystem::permissions(dir_ / "hello", std::filesystem::perms::owner_all);
    // The literals are split because "\0303" would be read as the octal escape \030 followed by
    // "3". The length, 5 + 1 + 3 + 1 = 10, is given because construction from a plain C string
    // would stop at the first NUL.
    const std::string sleeps[] = {std::string("sleep\0" "303\0", 10), std::string("sleep\0" "304\0", 10)};
    struct Case {
        const char* name;
        const char* mode;
    } cases[] = {{"while the program runs", "wait"}, {"at the prompt, after the program ended", "exit"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<RunState> run = StartRun(c.mode);
        // Taken before Halt, while the launcher still exists; the searches after Halt need it.
        const std::string marker = platform::RunMarkerOf(run->LauncherPid());
        for (const std::string& sleep : sleeps)
            ASSERT_TRUE(WaitFor([&] { return RunProcessesRunning(sleep, marker).size() == 1; }));
        // Without this wait Halt could arrive before the program has ended, and the case would
        // repeat the first one.
        if (std::string(c.mode) == "exit") {
            ASSERT_TRUE(WaitFor([&] { return terminal_.Output().find("Press RETURN") != std::string::npos; }));
        }
        // Halt returns at once; the launcher in the terminal ends them all
        // within its grace time.
        run->Halt();
        for (const std::string& sleep : sleeps) {
            EXPECT_TRUE(WaitFor([&] { return RunProcessesRunning(sleep, marker).empty(); }))
                << sleep.c_str() << " " << sleep.c_str() + 6 << " survived Halt";
            // Survivors are killed after the failure is recorded, or they would sleep on for about
            // five minutes.
            const std::vector<pid_t> left = RunProcessesRunning(sleep, marker);
            for (pid_t pid : left)
                ::kill(pid, SIGKILL);
        }
    }
}

TEST_F(RunStateTest, AHandoverNamingAnUnrelatedProcessLeavesItRunning)
{
    const pid_t unrelated = testsupport::StartUnrelatedSleeper();
    ASSERT_GT(unrelated, 0);

    std::unique_ptr<RunState> run = StartRun("read");
    // The program's pid must be in the file before the test overwrites it, or the launcher could
    // write over the false entry.
    const pid_t program = WaitForProgram();
    WriteText(dir_ / "config/Kestrix/Process", std::to_string(unrelated));
    run->Halt();
    // A result of 0 means the child exists and has not ended. Halt must not simply kill whatever
    // pid the file names.
    EXPECT_EQ(::waitpid(unrelated, nullptr, WNOHANG), 0) << "the unrelated process was ended";
    EXPECT_EQ(Handover(), "0");
    EXPECT_TRUE(WaitFor([&] { return ProcessGone(program); })) << "the launcher's end takes the program along";
    ::kill(unrelated, SIGKILL);
    ::waitpid(unrelated, nullptr, 0);
}

TEST(RunStateStart, AFailedStartGivesItsMessageAndLeavesTheStateIdle)
{
    ScratchDir dir;
    std::filesystem::create_directories(dir / "empty");
    std::filesystem::create_directories(dir / "locked");
    WriteText(dir / "locked/conpause", "not executable");
    const QString program = QString::fromStdString(dir / "hello");
    // Each case fails at a different stage: the empty program name with a good launcher folder, a
    // folder without conpause, and a conpause without execute permission, where 13 is EACCES on
    // Linux.
    const struct {
        const char* name;
        std::string launcherDir;
        QString program;
        QString message;
    } cases[] = {
        {"no program", CONPAUSE_DIR, QString(), "Invalid filename"},
        {"no launcher", dir / "empty", program, "Couldn't find conpause"},
        {"launcher not executable", dir / "locked", program, "Couldn't start conpause (error 13)"},
    };
    for (const auto& c : cases) {
        RunState run(QString::fromStdString(c.launcherDir), QString::fromStdString(dir / "Process"));
        QSignalSpy ended(&run, &RunState::Ended);
        EXPECT_EQ(run.Run(c.program), c.message) << c.name;
        EXPECT_FALSE(run.IsRunning()) << c.name;
        // Halt on an idle state is allowed and does nothing, so neither it nor the failed start
        // may emit Ended.
        run.Halt();
        EXPECT_EQ(ended.count(), 0) << c.name;
    }
}

}  // namespace

// conpause on its own: on a pseudo-terminal as its console, with a
// stand-in terminal command, and with none.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <filesystem>
#include <poll.h>
#include <pty.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/support/launcher_support.h"

namespace {

using testsupport::Field;
using testsupport::ProcessGone;
using testsupport::ReadText;
using testsupport::ScratchDir;
using testsupport::WaitFor;
using testsupport::WriteText;

constexpr const char* kPrompt = "Press RETURN to continue...";

// conpause with a pseudo-terminal as its standard input, output and error,
// and the test's hand-over directory as XDG_CONFIG_HOME; no file it
// writes may grow past fileSizeLimit bytes.
class PtyLauncher {
public:
    PtyLauncher(const std::vector<std::string>& args, const std::string& configHome,
                rlim_t fileSizeLimit = RLIM_INFINITY)
    {
        // The first element is the program's own path, as execv passes argv on as it stands.
        std::vector<std::string> argv = {CONPAUSE_PATH};
        argv.insert(argv.end(), args.begin(), args.end());
        std::vector<char*> pointers;
        // The pointers are taken only after argv is complete: a vector that grows moves its
        // strings, and pointers into them would dangle.
        for (std::string& arg : argv)
            pointers.push_back(arg.data());
        pointers.push_back(nullptr);
        // Returns twice. The child gets the terminal side as its three standard streams and as its
        // controlling terminal, the parent the other end in master_.
        pid_ = ::forkpty(&master_, nullptr, nullptr, nullptr);
        if (pid_ == 0) {
            ::setenv("XDG_CONFIG_HOME", configHome.c_str(), 1);
            // Lowers only the soft limit, in the child, so the test process is not affected.
            const rlimit limit{fileSizeLimit, RLIM_INFINITY};
            ::setrlimit(RLIMIT_FSIZE, &limit);
            ::execv(CONPAUSE_PATH, pointers.data());
            ::_exit(127);
        }
    }
    ~PtyLauncher()
    {
        // Once WaitForExit has collected the child, its pid may belong to another process and must
        // not be signalled.
        if (pid_ > 0 && !exited_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        if (master_ >= 0)
            ::close(master_);
    }

    pid_t Pid() const { return pid_; }
    const std::string& Output() const { return output_; }

    // Collects output until it holds text; false after timeoutMs without it.
    bool ReadUntil(const std::string& text, int timeoutMs = 5000)
    {
        // The comma operator reads first and then searches everything collected so far, so text
        // that came with an earlier read is found too.
        return WaitFor([&] { return ReadSome(5), output_.find(text) != std::string::npos; }, timeoutMs);
    }
    // True when nothing more arrives within ms.
    bool StaysQuiet(int ms)
    {
        // Call it after the expected text has been read; anything still on its way would count as
        // new output.
        const std::size_t before = output_.size();
        ReadSome(ms);
        return output_.size() == before;
    }
    // A failed ASSERT leaves only this method, and the test goes on.
    void Type(const std::string& text) { ASSERT_EQ(::write(master_, text.data(), text.size()), ssize_t(text.size())); }
    // Closing this end hangs up the terminal for the processes on it. The -1 keeps the destructor
    // and WaitForExit from using the closed descriptor.
    void HangUp()
    {
        ::close(master_);
        master_ = -1;
    }

    // The exit code once conpause has ended (-1 when it does not end within
    // timeoutMs, 128 + N for signal N); *cpuSeconds its processor time.
    int WaitForExit(int timeoutMs = 5000, double* cpuSeconds = nullptr)
    {
        int status = 0;
        rusage usage{};
        const bool ended = WaitFor([&] {
            // Goes on reading while it waits: a process that writes to a full terminal buffer
            // blocks and would never end.
            if (master_ >= 0)
                ReadSome(0);
            // With WNOHANG the call gives 0 while the child runs, so the pid comes back only once,
            // when the child is collected along with its processor time.
            return ::wait4(pid_, &status, WNOHANG, &usage) == pid_;
        }, timeoutMs);
        if (!ended)
            return -1;
        exited_ = true;
        // User and system time together: 30000 and 20000 microseconds, for example, give 0.05.
        if (cpuSeconds)
            *cpuSeconds = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                          double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

private:
    void ReadSome(int waitMs)
    {
        pollfd fd = {master_, POLLIN, 0};
        // Only the first poll waits, for at most waitMs; after the first chunk waitMs is 0 and the
        // loop just empties what is there.
        while (::poll(&fd, 1, waitMs) > 0) {
            char chunk[4096];
            const ssize_t got = ::read(master_, chunk, sizeof chunk);
            // On Linux, reading this end fails once the other side is closed, while poll keeps
            // reporting the descriptor as ready. Returning here prevents an endless loop.
            if (got <= 0)
                return;
            output_.append(chunk, std::size_t(got));
            waitMs = 0;
        }
    }

    int master_ = -1;
    pid_t pid_ = -1;
    bool exited_ = false;
    std::string output_;
};

// A program directory holding a copy of the probe program as "prog", and
// the hand-over directory.
class LauncherTest : public testing::Test {
protected:
    void SetUp() override
    {
        std::filesystem::copy_file(PROBE_PATH, Program());
        // A known old value, so a test can tell whether the launcher replaced the file or left it
        // alone.
        WriteText(HandoverFile(), "77");  // what an earlier run left
    }
    std::string Program() const { return dir_ / "prog"; }
    std::string ConfigHome() const { return dir_.Path(); }
    // Creates the folder too, which is harmless when it exists; through SetUp it is there before
    // any launcher starts.
    std::string HandoverFile() const
    {
        std::filesystem::create_directories(dir_ / "Kestrix");
        return dir_ / "Kestrix/Process";
    }

    ScratchDir dir_;
};

TEST_F(LauncherTest, TheTailNamesTheProgramWithOrWithoutALeadingQuoteAndPassesItsArguments)
{
    const std::string longArgument(400, 'x');  // a tail far over 300 characters
    struct Case {
        const char* name;
        // The quoted form has an opening quote and no closing one.
        std::string first;
    } cases[] = {{"quoted", "\"" + Program()}, {"unquoted", Program()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PtyLauncher launcher({c.first, "exit", "0", "two words", longArgument}, ConfigHome());
        ASSERT_TRUE(launcher.ReadUntil(kPrompt)) << launcher.Output();
        // The launcher is started from elsewhere and has to change to the program's own directory.
        EXPECT_EQ(Field(launcher.Output(), "cwd"), dir_.Path());
        // The probe joins its arguments with "|", so "two words" arriving in one piece shows that
        // the launcher does not split at blanks again.
        EXPECT_EQ(Field(launcher.Output(), "args"), "exit|0|two words|" + longArgument);
        launcher.Type("\r");
        EXPECT_EQ(launcher.WaitForExit(), 0);
    }
}

TEST_F(LauncherTest, AMalformedOrFailingStartIsReportedOnTheConsoleAndEndsWithOneAfterReturn)
{
    WriteText(dir_ / "plain", "not a program");
    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {"no argument", {}, "Command error: \r\n"},
        {"no slash in the path", {"prog", "exit"}, "Command error: prog exit\r\n"},
        {"no such file", {dir_ / "missing"}, "Error: File " + (dir_ / "missing") + " not found\r\n"},
        {"no such directory", {dir_ / "gone/prog"}, "Error: File " + (dir_ / "gone/prog") + " not found\r\n"},
        {"not executable", {dir_ / "plain"}, "Error: Couldn't execute " + (dir_ / "plain") + " (error code = 13)\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PtyLauncher launcher(c.args, ConfigHome());
        ASSERT_TRUE(launcher.ReadUntil(c.message)) << launcher.Output();
        EXPECT_TRUE(launcher.StaysQuiet(100)) << "waits for RETURN as an OK button would";
        launcher.Type("\r");
        EXPECT_EQ(launcher.WaitForExit(), 1);
        // No program was started, so no pid may have been handed over.
        EXPECT_EQ(ReadText(HandoverFile()), "77");
    }
}

TEST_F(LauncherTest, ThePromptFollowsTheOutputAfterALineOnHowTheProgramEndedAndAnyLineEndsTheWait)
{
    struct Case {
        std::vector<std::string> args;
        std::string ending;  // between the program's last line and the prompt
        int exitCode;
    } cases[] = {
        {{"exit", "0"}, "", 0},
        {{"exit", "3"}, "\r\nProgram exited with code 3\r\n", 3},
        {{"signal", "11"}, "\r\nProgram ended by signal 11 (Segmentation fault)\r\n", 128 + 11},
        {{"signal", "9"}, "\r\nProgram ended by signal 9 (Killed)\r\n", 128 + 9},
    };
    for (const Case& c : cases) {
        const std::string args = c.args[0] + "|" + c.args[1];
        SCOPED_TRACE(args);
        PtyLauncher launcher({Program(), c.args[0], c.args[1]}, ConfigHome());
        ASSERT_TRUE(launcher.ReadUntil(kPrompt)) << launcher.Output();
        // With exit code 0 the ending is empty and the prompt follows the program's last line
        // directly; otherwise the ending begins with a line break and so leaves an empty line.
        const std::string expected = "args=" + args + "\r\n" + c.ending + kPrompt;
        const std::string& out = launcher.Output();
        // Compares the end of the output only. The min keeps the subtraction from wrapping below
        // zero when less came than expected.
        EXPECT_EQ(out.substr(out.size() - std::min(out.size(), expected.size())), expected);
        EXPECT_TRUE(launcher.StaysQuiet(100)) << "no line break after the prompt";
        launcher.Type("some words\r");
        EXPECT_EQ(launcher.WaitForExit(), c.exitCode);
    }
}

TEST_F(LauncherTest, TheProgramHasTheTerminalAGroupOfItsOwnAndTheMarkerAndItsPidIsHandedOver)
{
    // "read" makes the probe wait for a line, so both processes are still there while /proc is
    // examined.
    PtyLauncher launcher({Program(), "read"}, ConfigHome());
    ASSERT_TRUE(launcher.ReadUntil("args=read")) << launcher.Output();
    const std::string pid = Field(launcher.Output(), "pid");
    // A process whose group id equals its own pid leads its group.
    EXPECT_EQ(Field(launcher.Output(), "pgrp"), pid);
    const std::string stat = ReadText("/proc/" + std::to_string(launcher.Pid()) + "/stat");
    // The second field is the command name in parentheses, which may itself hold blanks or ")".
    // Searching for the last ")" and skipping two characters lands on field 3.
    std::istringstream fields(stat.substr(stat.rfind(')') + 2));
    std::string startTime;
    // Each read overwrites the one before, which leaves field 22, the start time of the process.
    for (int field = 3; field <= 22; ++field)
        fields >> startTime;
    // The marker joins pid and start time, because a pid alone can be given to a later process.
    EXPECT_EQ(Field(launcher.Output(), "run"), std::to_string(launcher.Pid()) + ":" + startTime);
    // Polled, since the file may be written a moment after the program's first output.
    EXPECT_TRUE(WaitFor([&] { return ReadText(HandoverFile()) == pid; })) << ReadText(HandoverFile());

    launcher.Type("typed\r");  // read by the program: it is the terminal's foreground
    ASSERT_TRUE(launcher.ReadUntil(std::string("got=typed\r\n") + kPrompt)) << launcher.Output();
    launcher.Type("\r");
    EXPECT_EQ(launcher.WaitForExit(), 0);
}

// Under a file-size limit that no file fits, the hand-over file cannot be
// written: the launcher goes on and the program runs, with SIGXFSZ at its
// default as a program expects.
TEST_F(LauncherTest, AFileSizeLimitFailsTheHandOverButNotTheRun)
{
    PtyLauncher launcher({Program(), "exit", "3"}, ConfigHome(), 0);
    ASSERT_TRUE(launcher.ReadUntil(kPrompt)) << launcher.Output();
    // An ignored signal would be inherited through exec, so a launcher that ignores SIGXFSZ for
    // its own write has to restore it before the program starts.
    EXPECT_EQ(Field(launcher.Output(), "xfsz"), "default");
    launcher.Type("\r");
    EXPECT_EQ(launcher.WaitForExit(), 3);
    // The old value survives: the failed write must not have emptied the file.
    EXPECT_EQ(ReadText(HandoverFile()), "77");
}

TEST_F(LauncherTest, TheEndOfInputEndsTheWaitWithoutSpinning)
{
    struct Case {
        const char* name;
        bool hangUp;  // the terminal goes away; else end of input (Ctrl+D)
    } cases[] = {{"end of input", false}, {"terminal hung up", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PtyLauncher launcher({Program(), "exit", "3"}, ConfigHome());
        ASSERT_TRUE(launcher.ReadUntil(kPrompt)) << launcher.Output();
        ::usleep(200'000);  // waiting a while must cost nothing
        if (c.hangUp)
            launcher.HangUp();
        else
            launcher.Type("\x04");
        // Starts above the bound of 0.1, so the last check fails too if the launcher never ends
        // and no time is filled in.
        double cpu = 1;
        const int code = launcher.WaitForExit(5000, &cpu);
        EXPECT_NE(code, -1) << "still waiting";
        // After a hang-up only the end itself is required, not a particular code.
        if (!c.hangUp) {
            EXPECT_EQ(code, 3);
        }
        EXPECT_LT(cpu, 0.1);
    }
}

// Without a terminal of its own the launcher opens a terminal window.
class WindowLauncherTest : public LauncherTest {
protected:
    pid_t Start(const std::vector<std::string>& args, std::vector<std::string> env)
    {
        env.push_back("XDG_CONFIG_HOME=" + ConfigHome());
        return testsupport::StartWithEnvironment(CONPAUSE_PATH, args, env, dir_ / "launcher.out");
    }
    static int WaitForExit(pid_t pid) { return testsupport::WaitForExit(pid, 5000); }
    // Only for a launcher that should still be running: if it has ended, this call collects it and
    // a later WaitForExit finds no child.
    static bool StillRuns(pid_t pid) { return ::waitpid(pid, nullptr, WNOHANG) == 0; }

    testsupport::StandinTerminal terminal_{STANDIN_TERMINAL};
};

TEST_F(WindowLauncherTest, ARunInATerminalThatReturnsAtOnceLastsUntilTheProgramAndReturnAreDone)
{
    const pid_t launcher = Start({Program(), "exit", "3"}, terminal_.EnvironmentChanges());
    ASSERT_TRUE(WaitFor([&] { return terminal_.Output().find(kPrompt) != std::string::npos; }))
        << terminal_.Output() << ReadText(dir_ / "launcher.out");
    EXPECT_EQ(terminal_.Title(), Program());
    EXPECT_TRUE(WaitFor([&] { return ReadText(HandoverFile()) == Field(terminal_.Output(), "pid"); }));
    // The marker names the launcher the test started, not a process inside the terminal window.
    EXPECT_EQ(Field(terminal_.Output(), "run").rfind(std::to_string(launcher) + ":", 0), 0u);
    ::usleep(100'000);
    // The terminal command has long returned, so the launcher must be waiting for the run itself
    // and not for that command.
    EXPECT_TRUE(StillRuns(launcher)) << "ended before RETURN";

    terminal_.Type("\n");
    // The program's exit code has to travel from the window back to the launcher outside.
    EXPECT_EQ(WaitForExit(launcher), 3);
    EXPECT_TRUE(WaitFor([&] { return ProcessGone(terminal_.InnerPid()); }));
}

TEST_F(WindowLauncherTest, TerminatingTheLauncherEndsTheProgramWithEveryProcessItStartedAndTheConsole)
{
    const pid_t launcher = Start({Program(), "wait"}, terminal_.EnvironmentChanges());
    // Waits until the probe has named its own child, so that both pids are known before the signal
    // is sent.
    ASSERT_TRUE(WaitFor([&] { return !Field(terminal_.Output(), "child").empty(); })) << terminal_.Output();
    const pid_t program = std::stoi(Field(terminal_.Output(), "pid"));
    const pid_t child = std::stoi(Field(terminal_.Output(), "child"));

    ::kill(launcher, SIGTERM);
    EXPECT_EQ(WaitForExit(launcher), 128 + SIGTERM);
    // Checks the child as well, since ending the program alone would leave it running.
    EXPECT_TRUE(WaitFor([&] { return ProcessGone(program) && ProcessGone(child); }));
    EXPECT_TRUE(WaitFor([&] { return ProcessGone(terminal_.InnerPid()); }));
}

TEST_F(WindowLauncherTest, WithoutAnyTerminalTheProgramRunsWithoutConsoleAndIsNotWaitedOnForReturn)
{
    // The chosen terminal command fails at once, and a PATH leading to a directory that is never
    // created leaves no other to be found.
    const pid_t launcher = Start({Program(), "exit", "3"},
                                 {"KESTRIX_TERMINAL=/bin/false", "PATH=" + (dir_ / "empty")});
    EXPECT_EQ(WaitForExit(launcher), 3);
    const std::string out = ReadText(dir_ / "launcher.out");
    EXPECT_NE(out.find("conpause: Error: Console not available\n"), std::string::npos) << out;
    // Plain line feeds, because this output goes to a file and not through a terminal.
    EXPECT_NE(out.find("tty=none\nxfsz=default\nargs=exit|3"), std::string::npos) << out;
    EXPECT_EQ(out.find(kPrompt), std::string::npos) << out;
    // The pid is handed over even when there is no console.
    EXPECT_EQ(ReadText(HandoverFile()), Field(out, "pid"));
}

}  // namespace

// conpause with a real xterm on a virtual X display: the program's output
// goes to the window's terminal, and RETURN typed into the window ends the
// run with the program's exit code.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "launcher_support.h"

extern char** environ;

namespace {

using testsupport::Field;
using testsupport::ReadText;
using testsupport::ScratchDir;
using testsupport::WaitFor;

std::string FindOnPath(const std::string& name)
{
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "";
    for (std::size_t at = 0; at <= dirs.size();) {
        std::size_t end = dirs.find(':', at);
        if (end == std::string::npos)
            end = dirs.size();
        const std::string candidate = dirs.substr(at, end - at) + "/" + name;
        if (::access(candidate.c_str(), X_OK) == 0)
            return candidate;
        at = end + 1;
    }
    return {};
}

// Xvfb on a free display number, which it picks and tells through a pipe.
class VirtualDisplay {
public:
    explicit VirtualDisplay(const std::string& xvfb)
    {
        int pipeFds[2];
        if (::pipe(pipeFds) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 3);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        std::string a0 = xvfb, a1 = "-displayfd", a2 = "3", a3 = "-nolisten", a4 = "tcp";
        char* argv[] = {a0.data(), a1.data(), a2.data(), a3.data(), a4.data(), nullptr};
        posix_spawn(&pid_, xvfb.c_str(), &actions, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(pipeFds[1]);
        std::string number;
        pollfd fd = {pipeFds[0], POLLIN, 0};
        char c;
        while (::poll(&fd, 1, 10000) > 0 && ::read(pipeFds[0], &c, 1) == 1 && c != '\n')
            number += c;
        ::close(pipeFds[0]);
        if (!number.empty())
            name_ = ":" + number;
    }
    ~VirtualDisplay()
    {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    const std::string& Name() const { return name_; }

private:
    pid_t pid_ = -1;
    std::string name_;
};

int WaitForExit(pid_t pid, int timeoutMs)
{
    int status = 0;
    if (!WaitFor([&] { return ::waitpid(pid, &status, WNOHANG) == pid; }, timeoutMs)) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
        return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

TEST(XtermEndToEnd, AProgramRunsInARealXtermAndEndsWithTheReturnTypedThere)
{
    const std::string xvfb = FindOnPath("Xvfb"), xterm = FindOnPath("xterm"), xdotool = FindOnPath("xdotool");
    if (xvfb.empty() || xterm.empty() || xdotool.empty())
        GTEST_SKIP() << "needs Xvfb, xterm and xdotool on PATH (scripts/test.sh installs them)";
    VirtualDisplay display(xvfb);
    ASSERT_FALSE(display.Name().empty()) << "Xvfb did not start";

    ScratchDir dir;
    const std::string program = dir / "hello";
    std::filesystem::copy_file(PROBE_PATH, program);
    const std::vector<std::string> env = {"DISPLAY=" + display.Name(), "KESTRIX_TERMINAL",
                                          "XDG_CONFIG_HOME=" + dir.Path(), "PROBE_REPORT=" + (dir / "report")};
    const pid_t launcher =
        testsupport::StartWithEnvironment(CONPAUSE_PATH, {program, "exit", "3"}, env, dir / "launcher.out");

    ASSERT_TRUE(WaitFor([&] { return !Field(ReadText(dir / "report"), "args").empty(); }, 20000))
        << ReadText(dir / "launcher.out");
    EXPECT_EQ(Field(ReadText(dir / "report"), "tty").rfind("/dev/pts/", 0), 0u) << "its output goes to the window";
    EXPECT_TRUE(WaitFor([&] { return ReadText(dir / "Kestrix/Process") == Field(ReadText(dir / "report"), "pid"); }));

    // The window is found by its title, the program's path, and given the
    // focus; xdotool then types RETURN as a keyboard would.
    auto xdotoolRun = [&](const std::vector<std::string>& args) {
        return WaitForExit(testsupport::StartWithEnvironment(xdotool, args, env, dir / "xdotool.out"), 20000);
    };
    ASSERT_EQ(xdotoolRun({"search", "--sync", "--limit", "1", "--name", "^" + program + "$", "windowfocus", "--sync"}), 0)
        << ReadText(dir / "xdotool.out");
    EXPECT_EQ(xdotoolRun({"key", "Return"}), 0) << ReadText(dir / "xdotool.out");
    EXPECT_EQ(WaitForExit(launcher, 20000), 3) << ReadText(dir / "launcher.out");
}

}  // namespace

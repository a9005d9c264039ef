// conpause with a real xterm on a virtual X display: the program's output
// goes to the window's terminal, and RETURN typed into the window ends the
// run with the program's exit code.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/launcher_support.h"

namespace {

using testsupport::Field;
using testsupport::FindOnPath;
using testsupport::ReadText;
using testsupport::ScratchDir;
using testsupport::VirtualDisplay;
using testsupport::WaitFor;
using testsupport::WaitForExit;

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

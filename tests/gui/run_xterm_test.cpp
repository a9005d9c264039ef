// Ctrl+F9 through the main window with the real gnatmake and a real xterm on
// a virtual X display: the program's output shows in the terminal window,
// RETURN typed there ends the run, and the main window is idle again. The
// main window itself stays offscreen; only the terminal is on the display.
#include <cstdlib>

#include <QAction>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>

#include "tests/gui/main_form_fixture.h"
#include "tests/support/launcher_support.h"

namespace guitest {
namespace {

using testsupport::FindOnPath;
using testsupport::ReadText;

class RunXtermTest : public MainFormTest {
protected:
    void TearDown() override
    {
        MainFormTest::TearDown();
        ::unsetenv("KESTRIX_TERMINAL");
        ::unsetenv("DISPLAY");
    }
};

TEST_F(RunXtermTest, CtrlF9RunsAHelloProgramInARealXtermUntilReturnIsTypedThere)
{
    const std::string xvfb = FindOnPath("Xvfb"), xterm = FindOnPath("xterm"), xdotool = FindOnPath("xdotool");
    if (xvfb.empty() || xterm.empty() || xdotool.empty() || FindOnPath("gnatmake").empty())
        GTEST_SKIP() << "needs Xvfb, xterm, xdotool and gnatmake on PATH (scripts/test.sh installs them)";
    testsupport::VirtualDisplay display(xvfb);
    ASSERT_FALSE(display.Name().empty()) << "Xvfb did not start";
    // The terminal keeps a log of what it shows: the test's way to read it.
    QTemporaryDir logDir;
    ASSERT_TRUE(logDir.isValid());
    const std::string log = logDir.filePath(QStringLiteral("xterm.log")).toStdString();
    ::setenv("DISPLAY", display.Name().c_str(), 1);
    ::setenv("KESTRIX_TERMINAL", (xterm + " -l -lf " + log).c_str(), 1);

    Start();
    editor::TEditChild* hello = Form().Children().OpenChild(WriteFile(
        QStringLiteral("hello.adb"),
        "with Ada.Text_IO;\nprocedure Hello is\nbegin\n   Ada.Text_IO.Put_Line (\"Hello from Kestrix\");\nend Hello;\n"));
    ASSERT_NE(hello, nullptr);
    QTest::keyClick(hello->Edit, Qt::Key_F9, Qt::ControlModifier);
    AwaitToolRun();
    ASSERT_TRUE(Form().RunState().IsRunning()) << "built, and the launcher started";
    EXPECT_EQ(Form().windowTitle(), "Kestrix - [Running]");

    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return ReadText(log).find("Hello from Kestrix\r\nPress RETURN to continue...") != std::string::npos; },
        20000))
        << ReadText(log);
    const std::string program = FilePath(QStringLiteral("hello")).toStdString();
    const std::vector<std::string> env = {"DISPLAY=" + display.Name()};
    auto xdotoolRun = [&](const std::vector<std::string>& args) {
        return testsupport::WaitForExit(
            testsupport::StartWithEnvironment(xdotool, args, env, logDir.filePath("xdotool.out").toStdString()),
            20000);
    };
    ASSERT_EQ(xdotoolRun({"search", "--sync", "--limit", "1", "--name", "^" + program + "$", "windowfocus", "--sync"}), 0)
        << ReadText(logDir.filePath("xdotool.out").toStdString());
    EXPECT_EQ(xdotoolRun({"key", "Return"}), 0);

    EXPECT_TRUE(QTest::qWaitFor([&] { return !Form().RunState().IsRunning(); }, 20000));
    EXPECT_EQ(Form().windowTitle(), "Kestrix");
    EXPECT_TRUE(Form().Frame().RunProgramMenu->isEnabled());
    EXPECT_FALSE(Form().Frame().HaltProgramMenu->isEnabled());
}

}  // namespace
}  // namespace guitest

// The built program on a bare X server (Xvfb), with and without a window
// manager (openbox): a message box stands centred on the main window, and
// once it closes the keyboard goes to the editor again; a Find dialog keeps
// the keys when it brings its editor to the front; a file another program
// changes brings its question only once Kestrix is in front again.
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include <gtest/gtest.h>

#include "tests/support/gnat_corpus.h"
#include "tests/support/launcher_support.h"
#include "tests/support/run_process.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

bool OnPath(const std::string& program) { return !testsupport::FindOnPath(program).empty(); }

// Starts program with args and the environment env added to this one's;
// its output and errors go to log (nowhere when log is empty).
pid_t Spawn(const std::string& program, const std::vector<std::string>& args, const std::vector<std::string>& env,
            const fs::path& dir, const fs::path& log = {})
{
    std::vector<std::string> argv = {program};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<std::string> envs = env;
    for (char** e = environ; *e; ++e)
        envs.emplace_back(*e);
    std::vector<char*> cargv, cenv;
    for (auto& a : argv)
        cargv.push_back(a.data());
    cargv.push_back(nullptr);
    for (auto& e : envs)
        cenv.push_back(e.data());
    cenv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
    const std::string output = log.empty() ? std::string("/dev/null") : log.string();
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = -1;
    posix_spawnp(&pid, program.c_str(), &actions, nullptr, cargv.data(), cenv.data());
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// How long the program, the X server or the window manager may take on a
// busy machine; the limit only matters when a test fails.
constexpr int kLimitMs = 60000;

struct Geometry {
    int x = 0, y = 0, width = 0, height = 0;
    int CentreX() const { return x + width / 2; }
    int CentreY() const { return y + height / 2; }
};

std::string Xdotool(const std::vector<std::string>& args) { return testsupport::RunProcess("xdotool", args).out; }

// The visible windows titled "Kestrix": the main window and its boxes.
std::vector<Geometry> KestrixWindows()
{
    std::vector<Geometry> windows;
    std::istringstream ids(Xdotool({"search", "--onlyvisible", "--name", "^Kestrix$"}));
    for (std::string id; ids >> id;) {
        std::istringstream shell(Xdotool({"getwindowgeometry", "--shell", id}));
        Geometry g;
        for (std::string line; std::getline(shell, line);) {
            const auto eq = line.find('=');
            if (eq == std::string::npos)
                continue;
            const std::string key = line.substr(0, eq);
            const int value = std::atoi(line.c_str() + eq + 1);
            if (key == "X")
                g.x = value;
            else if (key == "Y")
                g.y = value;
            else if (key == "WIDTH")
                g.width = value;
            else if (key == "HEIGHT")
                g.height = value;
        }
        windows.push_back(g);
    }
    return windows;
}

std::string FirstWord(const std::string& text)
{
    std::istringstream words(text);
    std::string word;
    words >> word;
    return word;
}

std::string MainWindowId() { return FirstWord(Xdotool({"search", "--onlyvisible", "--name", "^Kestrix$"})); }

// The top-level window that has the keyboard.
std::string FocusedWindow() { return FirstWord(Xdotool({"getwindowfocus"})); }

class DesktopTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override
    {
        for (const char* tool : {"Xvfb", "xdotool", "xprop"}) {
            if (!OnPath(tool))
                GTEST_SKIP() << tool << " is not installed (scripts/common.sh installs it for the tests)";
        }
        if (WithWindowManager() && !OnPath("openbox"))
            GTEST_SKIP() << "openbox is not installed (scripts/common.sh installs it for the tests)";
        root_ = fs::temp_directory_path() / ("kestrix-desktop-" + std::to_string(getpid()));
        fs::create_directories(root_ / "config/Kestrix");
        fs::create_directories(root_ / "tmp");
        root_ = fs::canonical(root_);
        // Xvfb tells its display's number once it accepts clients.
        display_ = std::make_unique<testsupport::VirtualDisplay>(testsupport::FindOnPath("Xvfb"));
        ASSERT_FALSE(display_->Name().empty()) << "Xvfb did not start";
        setenv("DISPLAY", display_->Name().c_str(), 1);
        if (WithWindowManager()) {
            // The window manager is at work once it has marked the root
            // window as managed. One that ends at once, unable to open the
            // display (seen now and then on a busy machine), is started again.
            const auto managed = [] {
                return testsupport::RunProcess("xprop", {"-root", "_NET_SUPPORTING_WM_CHECK"}).out.find("window id") !=
                       std::string::npos;
            };
            bool ended = true;
            for (int attempt = 0; attempt < 3 && ended; ++attempt) {
                openbox_ = Spawn("openbox", {}, {}, root_, root_ / "openbox.log");
                ended = false;
                testsupport::WaitFor([&] { return managed() || (ended = waitpid(openbox_, nullptr, WNOHANG) != 0); },
                                     kLimitMs);
                if (ended)
                    openbox_ = -1;  // reaped
            }
            ASSERT_TRUE(managed())
                << "openbox " << (ended ? "has ended" : "still runs")
                << " on " << display_->Name() << "; its output:\n"
                << testsupport::ReadFileBytes(root_ / "openbox.log");
        }
    }

    void TearDown() override
    {
        testsupport::Stop(kestrix_);
        testsupport::Stop(other_);
        testsupport::Stop(openbox_);
        display_.reset();
        if (!root_.empty())
            fs::remove_all(root_);
    }

    bool WithWindowManager() const { return GetParam(); }
    // Gives window the keys as a click on it would: through the window
    // manager when there is one.
    void Activate(const std::string& window) const
    {
        Xdotool({WithWindowManager() ? "windowactivate" : "windowfocus", "--sync", window});
    }

    fs::path root_;
    std::unique_ptr<testsupport::VirtualDisplay> display_;
    pid_t openbox_ = -1, kestrix_ = -1, other_ = -1;
};

TEST_P(DesktopTest, ABoxStandsOnTheMainWindowAndTheKeysGoBackToTheEditorAfterIt)
{
    const fs::path file = root_ / "hello.adb";
    const std::string hello = "procedure Hello is\nbegin\n   null;\nend Hello;\n";
    std::ofstream(file) << hello;
    // The main window in the top left quarter of the screen, so that its
    // centre is not the screen's.
    std::ofstream(root_ / "config/Kestrix/Kestrix.conf")
        << "[Settings]\nLeft=0\nTop=0\nWidth=560\nHeight=400\n";
    kestrix_ = Spawn(KESTRIX_PATH, {"hello.adb", "missing.adb"},
                     {"QT_QPA_PLATFORM=xcb", "XDG_CONFIG_HOME=" + (root_ / "config").string(),
                      "TMPDIR=" + (root_ / "tmp").string(), "HOME=" + root_.string()},
                     root_, root_ / "kestrix.log");
    std::vector<Geometry> windows;
    // Note: a sanitizer build on a busy machine may take many seconds to
    // show its first window; the limit only matters when the test fails.
    bool ended = false;
    testsupport::WaitFor(
        [&] { return (windows = KestrixWindows()).size() == 2 || (ended = waitpid(kestrix_, nullptr, WNOHANG) != 0); },
        kLimitMs);
    if (ended)
        kestrix_ = -1;  // reaped already
    ASSERT_EQ(windows.size(), 2u) << "the main window and the box naming missing.adb; kestrix "
                                  << (ended ? "has ended" : "still runs") << "; its output:\n"
        << testsupport::ReadFileBytes(root_ / "kestrix.log");
    // Note: a window manager may map the box first and move it a moment
    // later, so its place is read until it settles or the time is up.
    const auto boxAndMain = [&windows] {
        return windows[0].width < windows[1].width ? std::pair(windows[0], windows[1])
                                                   : std::pair(windows[1], windows[0]);
    };
    const auto centred = [&] {
        const auto [box, main] = boxAndMain();
        return std::abs(box.CentreX() - main.CentreX()) <= 40 && std::abs(box.CentreY() - main.CentreY()) <= 60;
    };
    testsupport::WaitFor([&] { return (windows = KestrixWindows()).size() == 2 && centred(); }, kLimitMs);
    ASSERT_EQ(windows.size(), 2u) << "the box closed by itself";
    const auto [box, main] = boxAndMain();
    EXPECT_LE(std::abs(box.CentreX() - main.CentreX()), 40) << box.CentreX() << " vs " << main.CentreX();
    EXPECT_LE(std::abs(box.CentreY() - main.CentreY()), 60) << box.CentreY() << " vs " << main.CentreY();

    Xdotool({"key", "Return"});
    ASSERT_TRUE(testsupport::WaitFor([] { return KestrixWindows().size() == 1; }, kLimitMs)) << "the box closes";
    // Note: a window manager hands the X focus back a moment after the box
    // is gone; keys typed before that reach no window of the program.
    EXPECT_TRUE(testsupport::WaitFor([] { return FocusedWindow() == MainWindowId(); }, kLimitMs))
        << "the main window does not get the focus back";
    Xdotool({"key", "--delay", "20", "minus", "minus", "x", "Return", "ctrl+s"});
    EXPECT_TRUE(testsupport::WaitFor([&] { return testsupport::ReadFileBytes(file) == "--x\n" + hello; }, kLimitMs))
        << "the keys typed went elsewhere; the file holds:\n" << testsupport::ReadFileBytes(file);
}

// SIGTERM, as a logout sends it, while a stand-in gnatmake runs: the close
// waits for the run and is carried out when it ends. No window manager
// takes part in that.
using TerminationTest = DesktopTest;

TEST_P(TerminationTest, ARequestDuringACompileClosesWhenTheRunEnds)
{
    std::ofstream(root_ / "hello.adb") << "procedure Hello is\nbegin\n   null;\nend Hello;\n";
    fs::create_directories(root_ / "tools");
    std::ofstream(root_ / "tools/gnatmake") << "#!/bin/sh\n: > started\nwhile [ ! -e go ]; do sleep 0.02; done\n";
    fs::permissions(root_ / "tools/gnatmake", fs::perms::owner_all);
    kestrix_ = Spawn(KESTRIX_PATH, {"hello.adb"},
                     {"QT_QPA_PLATFORM=xcb", "XDG_CONFIG_HOME=" + (root_ / "config").string(),
                      "TMPDIR=" + (root_ / "tmp").string(), "HOME=" + root_.string(),
                      "PATH=" + (root_ / "tools").string() + ":" + std::getenv("PATH")},
                     root_, root_ / "kestrix.log");
    ASSERT_TRUE(testsupport::WaitFor([] { return !MainWindowId().empty() && FocusedWindow() == MainWindowId(); }, kLimitMs))
        << testsupport::ReadFileBytes(root_ / "kestrix.log");
    Xdotool({"key", "F9"});
    ASSERT_TRUE(testsupport::WaitFor([&] { return fs::exists(root_ / "started"); }, kLimitMs)) << "F9 started no build";
    kill(kestrix_, SIGTERM);
    std::ofstream(root_ / "go");
    int status = -1;
    ASSERT_TRUE(testsupport::WaitFor([&] { return waitpid(kestrix_, &status, WNOHANG) == kestrix_; }, kLimitMs))
        << "kestrix stayed after the run; its output:\n" << testsupport::ReadFileBytes(root_ / "kestrix.log");
    kestrix_ = -1;  // reaped
    // Note: the exit status is not asked for: under the leak checker the X
    // session's libraries can make it 1 after a clean close.
    EXPECT_TRUE(WIFEXITED(status)) << status;
    EXPECT_TRUE(fs::exists(root_ / "config/Kestrix/Kestrix.conf")) << "closed without writing the settings";
}

INSTANTIATE_TEST_SUITE_P(Desktop, TerminationTest, ::testing::Values(false),
                         [](const auto&) { return "no_window_manager"; });

// The Find dialog of an editor that is no longer active: RETURN in it
// brings its editor to the front with the match selected, and the dialog
// keeps the keys; closed, it gives them to that editor, so typing replaces
// the match there.
TEST_P(DesktopTest, FindNextInTheDialogOfAnotherEditorShowsTheMatchAndKeepsTheKeys)
{
    const std::string a = "procedure A is\nbegin\n   null;\n   null;\nend A;\n";
    std::ofstream(root_ / "a.adb") << a;
    std::ofstream(root_ / "b.adb") << "procedure B is\nbegin\n   null;\nend B;\n";
    kestrix_ = Spawn(KESTRIX_PATH, {"a.adb", "b.adb"},
                     {"QT_QPA_PLATFORM=xcb", "XDG_CONFIG_HOME=" + (root_ / "config").string(),
                      "TMPDIR=" + (root_ / "tmp").string(), "HOME=" + root_.string()},
                     root_, root_ / "kestrix.log");
    ASSERT_TRUE(testsupport::WaitFor([] { return !MainWindowId().empty() && FocusedWindow() == MainWindowId(); }, kLimitMs))
        << testsupport::ReadFileBytes(root_ / "kestrix.log");
    const std::string main = MainWindowId();
    const auto findDialog = [] { return FirstWord(Xdotool({"search", "--onlyvisible", "--name", "^Find$"})); };
    // a.adb to the front through the Window list, its Find dialog, then b.adb.
    Xdotool({"key", "--delay", "100", "alt+w", "1", "ctrl+f"});
    ASSERT_TRUE(testsupport::WaitFor([&] { return !findDialog().empty() && FocusedWindow() == findDialog(); }, kLimitMs));
    const std::string find = findDialog();
    Xdotool({"type", "null"});
    Activate(main);
    Xdotool({"key", "--delay", "100", "alt+w", "2"});
    Activate(find);
    ASSERT_TRUE(testsupport::WaitFor([&] { return FocusedWindow() == find; }, kLimitMs));
    // The second RETURN finds the second null, in the editor now in front.
    for (int press = 1; press <= 2; ++press) {
        Xdotool({"key", "Return"});
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        EXPECT_TRUE(testsupport::WaitFor([&] { return FocusedWindow() == find; }, kLimitMs)) << "the dialog lost the keys at " << press;
    }
    Xdotool({"key", "Escape"});
    ASSERT_TRUE(testsupport::WaitFor([&] { return findDialog().empty() && FocusedWindow() == main; }, kLimitMs));
    Xdotool({"key", "--delay", "50", "x", "ctrl+s"});
    const std::string replaced = "procedure A is\nbegin\n   null;\n   x;\nend A;\n";
    EXPECT_TRUE(testsupport::WaitFor([&] { return testsupport::ReadFileBytes(root_ / "a.adb") == replaced; }, kLimitMs))
        << "the match was not selected in a.adb; it holds:\n"
        << testsupport::ReadFileBytes(root_ / "a.adb");
}

// Another program writes the file while Kestrix is in the background: no box
// jumps up over that program; coming back to Kestrix asks before the edits
// are lost, and Save asks before writing over the other version.
TEST_P(DesktopTest, ComingBackAfterAnotherProgramWroteTheFileAsksBeforeAnEditIsLost)
{
    const fs::path file = root_ / "hello.adb";
    const std::string hello = "procedure Hello is\nbegin\n   null;\nend Hello;\n";
    std::ofstream(file) << hello;
    kestrix_ = Spawn(KESTRIX_PATH, {"hello.adb"},
                     {"QT_QPA_PLATFORM=xcb", "XDG_CONFIG_HOME=" + (root_ / "config").string(),
                      "TMPDIR=" + (root_ / "tmp").string(), "HOME=" + root_.string()},
                     root_, root_ / "kestrix.log");
    ASSERT_TRUE(testsupport::WaitFor([] { return !MainWindowId().empty(); }, kLimitMs))
        << testsupport::ReadFileBytes(root_ / "kestrix.log");
    const std::string kestrix = MainWindowId();
    Activate(kestrix);
    ASSERT_TRUE(testsupport::WaitFor([&] { return FocusedWindow() == kestrix; }, kLimitMs));
    Xdotool({"key", "--delay", "20", "minus", "minus", "x", "Return"});

    other_ = Spawn("xmessage", {"-title", "other", "another program"}, {}, root_);
    std::string other;
    ASSERT_TRUE(testsupport::WaitFor(
        [&] { return !(other = FirstWord(Xdotool({"search", "--onlyvisible", "--name", "^other$"}))).empty(); },
        kLimitMs));
    Activate(other);
    ASSERT_TRUE(testsupport::WaitFor([&] { return FocusedWindow() == other; }, kLimitMs));
    const std::string theirs = "procedure Hello is\nbegin\n   Theirs;\nend Hello;\n";
    std::ofstream(file) << theirs;
    // Time for the watch to report the change, were it to show a box now.
    std::this_thread::sleep_for(std::chrono::seconds(1));
    EXPECT_EQ(KestrixWindows().size(), 1u) << "a box came up over the other program";

    // Note: the question may take the keyboard before the main window is
    // seen to have it, so the activation does not wait for the focus.
    Xdotool({WithWindowManager() ? "windowactivate" : "windowfocus", kestrix});
    ASSERT_TRUE(testsupport::WaitFor([] { return KestrixWindows().size() == 2; }, kLimitMs))
        << "no question on coming back";
    // The box is the window with the keyboard that is neither of the others.
    const auto boxHasKeys = [&] {
        const std::string focused = FocusedWindow();
        return focused != kestrix && focused != other && !focused.empty();
    };
    ASSERT_TRUE(testsupport::WaitFor(boxHasKeys, kLimitMs));
    Xdotool({"key", "alt+k"});  // Keep mine
    ASSERT_TRUE(testsupport::WaitFor([] { return KestrixWindows().size() == 1; }, kLimitMs)) << "the question closes";
    EXPECT_EQ(testsupport::ReadFileBytes(file), theirs);

    ASSERT_TRUE(testsupport::WaitFor([&] { return FocusedWindow() == kestrix; }, kLimitMs));
    Xdotool({"key", "ctrl+s"});
    ASSERT_TRUE(testsupport::WaitFor([] { return KestrixWindows().size() == 2; }, kLimitMs))
        << "Save writes over it unasked";
    ASSERT_TRUE(testsupport::WaitFor(boxHasKeys, kLimitMs));
    Xdotool({"key", "alt+y"});
    EXPECT_TRUE(testsupport::WaitFor([&] { return testsupport::ReadFileBytes(file) == "--x\n" + hello; }, kLimitMs))
        << "the file holds:\n"
        << testsupport::ReadFileBytes(file);
}

INSTANTIATE_TEST_SUITE_P(Desktops, DesktopTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "openbox" : "no_window_manager"; });

}  // namespace

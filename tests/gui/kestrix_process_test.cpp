// The built kestrix program itself: started offscreen with a file and a
// private settings directory, asked to close by SIGTERM as a session logout
// would, and checked by what it left in the settings file.
#include <csignal>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <string>
#include <sys/inotify.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "tests/support/gnat_corpus.h"
#include "tests/support/launcher_support.h"
#include "tests/support/run_process.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// How long kestrix may take to start or to close; the limit matters only
// when a test fails, which it then does instead of hanging.
constexpr int kProgramLimitMs = 60000;

bool AnyErrorLog(const fs::path& dir)
{
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (entry.path().filename().string().rfind("Ada", 0) == 0)
            return true;
    }
    return false;
}

// Tells when a file has been opened for reading and closed again, as the
// editor does when it loads it.
class ReadWatch {
public:
    explicit ReadWatch(const fs::path& file) : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        inotify_add_watch(fd_, file.c_str(), IN_CLOSE_NOWRITE);
    }
    ~ReadWatch() { close(fd_); }
    ReadWatch(const ReadWatch&) = delete;
    ReadWatch& operator=(const ReadWatch&) = delete;

    bool WasRead()
    {
        alignas(inotify_event) char events[4096];
        if (read(fd_, events, sizeof events) > 0)
            read_ = true;
        return read_;
    }

private:
    int fd_;
    bool read_ = false;
};

class KestrixProcessTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        root_ = fs::temp_directory_path() / ("kestrix-process-" + std::to_string(getpid()));
        fs::create_directories(root_ / "config");
        fs::create_directories(root_ / "tmp");
        // The program sees its current directory with every link resolved.
        root_ = fs::canonical(root_);
    }
    void TearDown() override { fs::remove_all(root_); }

    // Starts kestrix with args in the directory root_, with a private environment.
    pid_t Start(const std::vector<std::string>& args)
    {
        std::vector<std::string> env = {"QT_QPA_PLATFORM=offscreen", "XDG_CONFIG_HOME=" + (root_ / "config").string(),
                                        "TMPDIR=" + (root_ / "tmp").string(), "HOME=" + root_.string()};
        std::vector<std::string> argv = {KESTRIX_PATH};
        argv.insert(argv.end(), args.begin(), args.end());
        std::vector<char*> cargv, cenv;
        for (auto& a : argv)
            cargv.push_back(a.data());
        cargv.push_back(nullptr);
        for (auto& e : env)
            cenv.push_back(e.data());
        cenv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addchdir_np(&actions, root_.c_str());
        pid_t pid = -1;
        EXPECT_EQ(posix_spawn(&pid, KESTRIX_PATH, &actions, nullptr, cargv.data(), cenv.data()), 0);
        posix_spawn_file_actions_destroy(&actions);
        return pid;
    }

    // Starts kestrix with args and returns once it is ready to be asked by
    // signal to close: its handler for it is installed, which happens after
    // the main window and its error log are made.
    pid_t StartUntilItCatches(const std::vector<std::string>& args, int signal)
    {
        const pid_t pid = Start(args);
        EXPECT_TRUE(testsupport::WaitFor([&] { return testsupport::CatchesSignal(pid, signal); }, kProgramLimitMs));
        EXPECT_TRUE(AnyErrorLog(root_ / "tmp"));
        return pid;
    }

    fs::path root_;
};

TEST_F(KestrixProcessTest, ACleanCloseWritesTheSettingsAndRemovesTheErrorLog)
{
    const fs::path file = root_ / "hello.adb";
    std::ofstream(file) << "procedure Hello is\nbegin\n   null;\nend Hello;\n";
    ReadWatch opening(file);
    // Named relative to the program's current directory: kept as a full name.
    const pid_t pid = StartUntilItCatches({file.filename().string()}, SIGTERM);
    ASSERT_GT(pid, 0);
    // The editor has read the file once the window's start-up ran; the
    // signal's handler runs in the event loop, after that start-up.
    ASSERT_TRUE(testsupport::WaitFor([&] { return opening.WasRead(); }, kProgramLimitMs));
    kill(pid, SIGTERM);
    EXPECT_EQ(testsupport::WaitForExit(pid, kProgramLimitMs), 0);

    const std::string settings = testsupport::ReadFileBytes(root_ / "config/Kestrix/Kestrix.conf");
    EXPECT_NE(settings.find("[Files]\nMRU1=" + file.string() + "\n"), std::string::npos) << settings;
    for (const char* line : {"TabSize=2\n", "UseTabs=1\n", "FontName=Courier\n", "FontSize=10\n", "Top=", "Left=",
                             "Width=", "Height="})
        EXPECT_NE(settings.find(line), std::string::npos) << line << " in\n" << settings;
    EXPECT_FALSE(AnyErrorLog(root_ / "tmp"));
}

TEST_F(KestrixProcessTest, TheClosingOfItsTerminalClosesItCleanlyToo)
{
    const pid_t pid = StartUntilItCatches({}, SIGHUP);
    ASSERT_GT(pid, 0);
    kill(pid, SIGHUP);
    EXPECT_EQ(testsupport::WaitForExit(pid, kProgramLimitMs), 0);
    EXPECT_TRUE(fs::exists(root_ / "config/Kestrix/Kestrix.conf"));
    EXPECT_FALSE(AnyErrorLog(root_ / "tmp"));
}

// Under a file-size limit a save past it must fail with EFBIG, which the
// save reports and undoes, rather than end the program by SIGXFSZ.
TEST_F(KestrixProcessTest, ItIgnoresTheFileSizeSignal)
{
    const pid_t pid = StartUntilItCatches({}, SIGTERM);
    ASSERT_GT(pid, 0);
    const std::string status = testsupport::ReadFileBytes("/proc/" + std::to_string(pid) + "/status");
    const std::size_t at = status.find("\nSigIgn:\t");
    ASSERT_NE(at, std::string::npos) << status;
    const unsigned long long ignored = std::stoull(status.substr(at + 9, 16), nullptr, 16);
    EXPECT_NE(ignored & (1ULL << (SIGXFSZ - 1)), 0u) << status.substr(at, 26);
    kill(pid, SIGTERM);
    EXPECT_EQ(testsupport::WaitForExit(pid, kProgramLimitMs), 0);
}

TEST_F(KestrixProcessTest, HelpAndVersionNeedNoDisplay)
{
    const auto help = testsupport::RunProcess(KESTRIX_PATH, {"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_EQ(help.out.rfind("Usage: kestrix [OPTION]... [FILE]...\n", 0), 0u) << help.out;
    const auto version = testsupport::RunProcess(KESTRIX_PATH, {"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out, "kestrix " KESTRIX_VERSION "\n");
}

// Started where no window can be shown, kestrix says why and ends with the
// status 1, where Qt alone would abort with a core dump.
TEST_F(KestrixProcessTest, WithoutADisplayItSaysSoAndExitsWithStatusOne)
{
    const std::string config = "XDG_CONFIG_HOME=" + (root_ / "config").string();
    const struct {
        std::vector<std::string> setting;
        std::string message;
    } cases[] = {
        {{}, "neither DISPLAY nor WAYLAND_DISPLAY is set (Kestrix needs an X11 or Wayland desktop session)"},
        {{"DISPLAY=:-1"}, "the display \":-1\" cannot be opened"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = {"-u", "DISPLAY", "-u", "WAYLAND_DISPLAY", "-u", "QT_QPA_PLATFORM", config};
        args.insert(args.end(), c.setting.begin(), c.setting.end());
        args.push_back(KESTRIX_PATH);
        const auto result = testsupport::RunProcess("env", args);
        EXPECT_EQ(result.exitCode, 1) << c.message;
        EXPECT_NE(result.err.find("kestrix: cannot show its windows: " + c.message + "\n"), std::string::npos)
            << result.err;
    }
}

}  // namespace

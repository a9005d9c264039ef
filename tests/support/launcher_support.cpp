#include "tests/support/launcher_support.h"

#include "tests/support/run_process.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdexcept>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace testsupport {

bool ProcessGone(pid_t pid)
{
    if (::kill(pid, 0) != 0)
        return true;
    const std::string stat = ReadText("/proc/" + std::to_string(pid) + "/stat");
    const std::size_t close = stat.rfind(')');
    return close == std::string::npos || (close + 2 < stat.size() && stat[close + 2] == 'Z');
}

bool WaitFor(const std::function<bool()>& condition, int timeoutMs)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return condition();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

// Tolerates a /proc file whose process ends while it is read: read() then
// fails with ESRCH, which a stream buffer would throw as an exception.
std::string ReadText(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return {};
    std::string text;
    char buffer[4096];
    ssize_t got = 0;
    while ((got = ::read(fd, buffer, sizeof buffer)) > 0 || (got < 0 && errno == EINTR))
        if (got > 0)
            text.append(buffer, static_cast<std::size_t>(got));
    ::close(fd);
    return text;
}

void WriteText(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

std::string Field(const std::string& text, const std::string& key)
{
    const std::string start = key + "=";
    std::size_t at = text.rfind(start, 0) == 0 ? 0 : text.find("\n" + start);
    if (at == std::string::npos)
        return {};
    at = text.find('=', at) + 1;
    const std::size_t end = text.find_first_of("\r\n", at);
    return text.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

ScratchDir::ScratchDir()
{
    std::string pattern = "/tmp/kestrix run XXXXXX";
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

ScratchDir::~ScratchDir()
{
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

pid_t StartUnrelatedSleeper()
{
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    std::string sleep = "/bin/sleep", seconds = "30";
    char* argv[] = {sleep.data(), seconds.data(), nullptr};
    pid_t pid = -1;
    if (posix_spawn(&pid, sleep.c_str(), nullptr, &attributes, argv, environ) != 0)
        pid = -1;
    posix_spawnattr_destroy(&attributes);
    return pid;
}

pid_t StartWithEnvironment(const std::string& program, const std::vector<std::string>& args,
                           const std::vector<std::string>& changes, const std::string& outputFile)
{
    std::vector<std::string> environment;
    for (char** entry = environ; *entry; ++entry)
        environment.emplace_back(*entry);
    for (const std::string& change : changes) {
        const std::string name = change.substr(0, change.find('='));
        std::erase_if(environment, [&](const std::string& e) { return e.rfind(name + "=", 0) == 0; });
        if (change.find('=') != std::string::npos)
            environment.push_back(change);
    }
    std::vector<std::string> argv = {program};
    argv.insert(argv.end(), args.begin(), args.end());
    auto pointers = [](std::vector<std::string>& strings) {
        std::vector<char*> result;
        for (std::string& s : strings)
            result.push_back(s.data());
        result.push_back(nullptr);
        return result;
    };
    std::vector<char*> argp = pointers(argv), envp = pointers(environment);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = -1;
    const int error = posix_spawn(&pid, program.c_str(), &actions, nullptr, argp.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0)
        throw std::runtime_error("cannot start " + program + ": " + std::strerror(error));
    return pid;
}

StandinTerminal::StandinTerminal(std::string script) : script_(std::move(script))
{
    const std::string input = dir_ / "input";
    if (::mkfifo(input.c_str(), 0600) != 0)
        throw std::runtime_error("mkfifo failed");
    // Read and write: opening does not wait for the reader, and the reader
    // never sees the end of its input while the test holds it.
    inputFd_ = ::open(input.c_str(), O_RDWR | O_CLOEXEC);
}

StandinTerminal::~StandinTerminal() { ::close(inputFd_); }

std::vector<std::string> StandinTerminal::EnvironmentChanges() const
{
    return {"KESTRIX_TERMINAL=" + script_, "STANDIN_DIR=" + dir_.Path()};
}

void StandinTerminal::SetEnvironment() const
{
    for (const std::string& change : EnvironmentChanges()) {
        const std::size_t equals = change.find('=');
        ::setenv(change.substr(0, equals).c_str(), change.substr(equals + 1).c_str(), 1);
    }
}

std::string StandinTerminal::Output() const { return ReadText(dir_ / "output"); }
std::string StandinTerminal::Title() const { return ReadText(dir_ / "title"); }

pid_t StandinTerminal::InnerPid() const { return static_cast<pid_t>(std::atol(ReadText(dir_ / "inner.pid").c_str())); }

void StandinTerminal::Forget() const
{
    for (const char* name : {"output", "title", "inner.pid"})
        std::filesystem::remove(dir_ / name);
}

void StandinTerminal::Type(const std::string& text) const
{
    if (::write(inputFd_, text.data(), text.size()) != static_cast<ssize_t>(text.size()))
        throw std::runtime_error("cannot type to the stand-in terminal");
}

std::string FindOnPath(const std::string& name)
{
    const char* path = std::getenv("PATH");
    const std::string dirs = path ? path : "";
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

void Stop(pid_t pid, int timeoutMs)
{
    if (pid <= 0)
        return;
    ::kill(pid, SIGTERM);
    WaitForExit(pid, timeoutMs);
}

bool CatchesSignal(pid_t pid, int signal)
{
    const std::string status = ReadText("/proc/" + std::to_string(pid) + "/status");
    const std::size_t at = status.find("\nSigCgt:");
    if (at == std::string::npos)
        return false;
    const unsigned long long caught = std::strtoull(status.c_str() + at + 8, nullptr, 16);
    return (caught >> (signal - 1)) & 1;
}

namespace {

// A display number no X server holds now or is still letting go of: no
// lock file, no socket file and no abstract socket of it. The search starts
// at a place of this process's own, so that a number a server has just
// given up is not taken again at once.
int FreeDisplayNumber()
{
    namespace fs = std::filesystem;
    const std::string sockets = ReadText("/proc/net/unix");
    constexpr int kFirst = 100, kCount = 900;
    for (int k = 0; k < kCount; ++k) {
        const std::string n = std::to_string(kFirst + (::getpid() + k) % kCount);
        std::error_code error;
        if (!fs::exists("/tmp/.X" + n + "-lock", error) && !fs::exists("/tmp/.X11-unix/X" + n, error) &&
            sockets.find("@/tmp/.X11-unix/X" + n + "\n") == std::string::npos)
            return std::stoi(n);
    }
    return -1;
}

}  // namespace

// Note: Xvfb left to pick a display itself (-displayfd alone) tries one
// number after another, and trying one that another server holds takes
// that server's socket file away, so that its clients can no longer
// connect. The number is chosen here instead, under a lock that every
// test program takes for the choice and the start, so no two servers of
// the tests ever try the same number; Xvfb still tells when it is ready.
bool VirtualDisplay::Start(const std::string& xvfb)
{
    // In /tmp, beside the X servers' own lock files, whatever TMPDIR a test
    // sets.
    const int lock = ::open("/tmp/.kestrix-tests-xvfb.lock", O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (lock < 0 || ::flock(lock, LOCK_EX) != 0) {
        if (lock >= 0)
            ::close(lock);
        return false;
    }
    const int display = FreeDisplayNumber();
    int pipeFds[2];
    if (display < 0 || ::pipe2(pipeFds, O_CLOEXEC) != 0) {
        ::close(lock);
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 3);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    // -noreset: by default the server resets when its last client leaves,
    // and a client connecting meanwhile (the program starting while a probe
    // such as xprop or xdotool ends) is refused.
    std::string a0 = xvfb, a1 = ":" + std::to_string(display), a2 = "-displayfd", a3 = "3", a4 = "-nolisten", a5 = "tcp",
                a6 = "-noreset";
    char* argv[] = {a0.data(), a1.data(), a2.data(), a3.data(), a4.data(), a5.data(), a6.data(), nullptr};
    posix_spawn(&pid_, xvfb.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    std::string number;
    pollfd fd = {pipeFds[0], POLLIN, 0};
    char c;
    // Note: a limit that only matters when Xvfb fails, generous for a busy machine.
    while (::poll(&fd, 1, 60000) > 0 && ::read(pipeFds[0], &c, 1) == 1 && c != '\n')
        number += c;
    ::close(pipeFds[0]);
    ::close(lock);
    if (number.empty())
        return false;
    name_ = ":" + number;
    return true;
}

// Note: a server that takes no client once ready is replaced by another,
// so that the tests try the program and not the X server.
VirtualDisplay::VirtualDisplay(const std::string& xvfb)
{
    const bool canAsk = !FindOnPath("xprop").empty();
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (Start(xvfb) &&
            (!canAsk || RunProcess("xprop", {"-display", name_, "-root", "_NET_SUPPORTING_WM_CHECK"}).exitCode == 0))
            return;
        End();
    }
}

void VirtualDisplay::End()
{
    if (pid_ > 0) {
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
    }
    pid_ = -1;
    name_.clear();
}

VirtualDisplay::~VirtualDisplay() { End(); }

}  // namespace testsupport

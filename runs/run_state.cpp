#include "runs/run_state.h"

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include <QFileInfo>

#include "runs/run_marker.h"

extern char** environ;

namespace platform {
namespace {

constexpr int kTimerIntervalMs = 100;
// How long Halt lets the launcher end by itself before it is killed; it
// normally takes a few milliseconds.
constexpr auto kLauncherGrace = std::chrono::seconds(2);

// Starts launcher with the program's path, in directory, in a new session
// (no terminal of kestrix's, and out of kestrix's process group), input
// from /dev/null, no descriptor of kestrix's but the output ones. Returns
// the pid, or -errno.
pid_t SpawnLauncher(const std::string& launcher, const std::string& program, const std::string& directory)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    posix_spawn_file_actions_addchdir_np(&actions, directory.c_str());
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none, defaults;
    sigemptyset(&none);
    sigemptyset(&defaults);
    for (int signal : {SIGPIPE, SIGINT, SIGTERM, SIGHUP, SIGCHLD})
        sigaddset(&defaults, signal);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    std::string arg0 = launcher, arg1 = program;
    char* argv[] = {arg0.data(), arg1.data(), nullptr};
    pid_t pid = -1;
    const int error = posix_spawn(&pid, launcher.c_str(), &actions, &attributes, argv, environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    return error == 0 ? pid : -error;
}

// Terminates the program's whole group (the launcher made it a group
// leader), or the program alone when it has left that group.
void TerminateProgram(pid_t pid)
{
    if (::kill(-pid, SIGTERM) != 0)
        ::kill(pid, SIGTERM);
}

}  // namespace

QString ProgramPathOf(const QString& sourceFile)
{
    const QFileInfo info(sourceFile);
    const QString name = info.fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot <= 0)
        return {};
    return info.path() + QLatin1Char('/') + name.left(dot);
}

RunState::RunState(QString launcherDir, QString handoverPath, QObject* parent)
    : QObject(parent), launcherDir_(std::move(launcherDir)), handoverPath_(std::move(handoverPath))
{
    timer_.setInterval(kTimerIntervalMs);
    connect(&timer_, &QTimer::timeout, this, &RunState::OnTimer);
}

RunState::~RunState() { EndRun(); }

QString RunState::Run(const QString& sourceFile)
{
    const QString program = ProgramPathOf(QFileInfo(sourceFile).absoluteFilePath());
    if (program.isEmpty())
        return QStringLiteral("Invalid filename");
    Halt();
    const QString launcher = launcherDir_ + QStringLiteral("/conpause");
    if (!QFileInfo::exists(launcher))
        return QStringLiteral("Couldn't find conpause");
    const pid_t pid = SpawnLauncher(launcher.toStdString(), program.toStdString(),
                                    QFileInfo(program).path().toStdString());
    if (pid < 0)
        return QStringLiteral("Couldn't start conpause (error %1)").arg(-pid);
    launcher_ = pid;
    launcherReaped_ = false;
    // Read while the launcher is our unreaped child: its pid cannot have
    // been given to another process yet.
    marker_ = RunMarkerOf(pid);
    timer_.start();
    return {};
}

void RunState::OnTimer()
{
    int status;
    const pid_t got = ::waitpid(launcher_, &status, WNOHANG);
    if (got == 0)
        return;
    launcherReaped_ = true;  // ended and reaped, or no longer a child of ours
    Halt();
}

void RunState::Halt()
{
    if (!IsRunning())
        return;
    EndRun();
    emit Ended();
}

void RunState::EndRun()
{
    if (!IsRunning())
        return;
    timer_.stop();
    const pid_t pid = ReadHandoverPid(handoverPath_);
    if (pid != 0) {
        if (ProcessCarriesMarker(pid, marker_))
            TerminateProgram(pid);
        WriteHandoverPid(handoverPath_, 0);
    }
    EndLauncher();
    launcher_ = 0;
    marker_.clear();
}

void RunState::EndLauncher()
{
    if (launcherReaped_)
        return;
    ::kill(launcher_, SIGTERM);
    const auto deadline = std::chrono::steady_clock::now() + kLauncherGrace;
    int status;
    while (::waitpid(launcher_, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(launcher_, SIGKILL);
            ::waitpid(launcher_, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    launcherReaped_ = true;
}

}  // namespace platform

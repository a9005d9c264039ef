#include "runs/run_state.h"

#include <chrono>
#include <csignal>

#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include "runs/process_end.h"
#include "runs/process_spawn.h"
#include "runs/run_marker.h"

namespace platform {
namespace {

// How long a halted launcher may take to end by itself before it is
// killed; it normally takes a few milliseconds.
constexpr auto kLauncherGrace = std::chrono::seconds(2);

// Terminates the program's whole group (the launcher made it a group
// leader), or the program alone when it has left that group.
void TerminateProgram(pid_t pid)
{
    if (::kill(-pid, SIGTERM) != 0)
        ::kill(pid, SIGTERM);
}

}  // namespace

RunState::RunState(QString launcherDir, QString handoverPath, QObject* parent)
    : QObject(parent), launcherDir_(std::move(launcherDir)), handoverPath_(std::move(handoverPath))
{
}

// Note: no event loop runs again here, so the launchers still ending are
// waited for on their handles, and killed after the grace time.
RunState::~RunState()
{
    EndRun();
    for (ProcessEnd* ending : findChildren<ProcessEnd*>()) {
        if (!ending->WaitFor(kLauncherGrace)) {
            ::kill(ending->Pid(), SIGKILL);
            ending->WaitFor(kLauncherGrace);
        }
    }
}

pid_t RunState::LauncherPid() const { return launcher_ ? launcher_->Pid() : 0; }

QString RunState::Run(const QString& program)
{
    if (program.isEmpty())
        return QStringLiteral("Invalid filename");
    Halt();
    const QString launcher = launcherDir_ + QStringLiteral("/conpause");
    if (!QFileInfo::exists(launcher))
        return QStringLiteral("Couldn't find conpause");
    SpawnRequest request;
    request.argv = {QFile::encodeName(launcher).toStdString(), QFile::encodeName(program).toStdString()};
    request.directory = QFile::encodeName(QFileInfo(program).path()).toStdString();
    request.newSession = true;
    const pid_t pid = SpawnProcess(request);
    if (pid < 0)
        return QStringLiteral("Couldn't start conpause (error %1)").arg(-pid);
    launcher_ = new ProcessEnd(pid, this);
    // Read while the launcher is our unreaped child: its pid cannot have
    // been given to another process yet.
    marker_ = RunMarkerOf(pid);
    connect(launcher_, &ProcessEnd::Ended, this, &RunState::Halt);
    return {};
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
    const pid_t pid = ReadHandoverPid(handoverPath_);
    if (pid != 0) {
        if (ProcessCarriesMarker(pid, marker_))
            TerminateProgram(pid);
        WriteHandoverPid(handoverPath_, 0);
    }
    EndLauncher();
    marker_.clear();
}

// The launcher's end, when it comes, reaps it and deletes its handle.
void RunState::EndLauncher()
{
    ProcessEnd* ending = std::exchange(launcher_, nullptr);
    disconnect(ending, &ProcessEnd::Ended, this, &RunState::Halt);
    if (ending->Reaped()) {
        ending->deleteLater();
        return;
    }
    connect(ending, &ProcessEnd::Ended, ending, &QObject::deleteLater);
    ::kill(ending->Pid(), SIGTERM);
    QTimer::singleShot(kLauncherGrace, ending, [ending] { ::kill(ending->Pid(), SIGKILL); });
}

}  // namespace platform

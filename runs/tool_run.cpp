#include "runs/tool_run.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QFile>

#include "runs/process_end.h"
#include "runs/process_spawn.h"

namespace platform {

ToolRun::ToolRun() = default;

ToolRun::~ToolRun()
{
    if (IsRunning()) {
        ::kill(end_->Pid(), SIGKILL);
        end_->WaitFor(std::chrono::seconds(5));
    }
    CloseLog();
}

bool ToolRun::OpenLog(const QString& logName)
{
    if (logName.isEmpty())
        return false;
    // Note: the log is emptied only once it is locked, so that a second run
    // cannot cut the log of the run that holds it.
    const int fd = ::open(QFile::encodeName(logName).constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || ::ftruncate(fd, 0) != 0) {
        ::close(fd);
        return false;
    }
    logFd_ = fd;
    return true;
}

// Note: the folder is tried here first, so that a folder that vanished or
// cannot be entered is told apart from a tool that is missing; posix_spawn
// gives one code for both.
std::optional<StartFailure> ToolRun::Start(const QStringList& command, const QString& workingDirectory)
{
    SpawnRequest request;
    request.directory = QFile::encodeName(workingDirectory).toStdString();
    if (!request.directory.empty() && ::access(request.directory.c_str(), X_OK) != 0)
        return StartFailure{StartFailure::Cause::Folder, errno};
    for (const QString& word : command)
        request.argv.push_back(QFile::encodeName(word).toStdString());
    request.searchPath = true;
    request.outputFd = logFd_;
    const pid_t pid = SpawnProcess(request);
    if (pid < 0)
        return StartFailure{StartFailure::Cause::Tool, -pid};
    end_ = std::make_unique<ProcessEnd>(pid);
    connect(end_.get(), &ProcessEnd::Ended, this, [this](int status) { emit Finished(ExitCodeOf(status)); });
    return std::nullopt;
}

bool ToolRun::IsRunning() const { return end_ && !end_->Reaped(); }

QByteArray ToolRun::ReadLog() const
{
    QByteArray text;
    if (logFd_ < 0)
        return text;
    char buffer[65536];
    off_t offset = 0;
    for (;;) {
        const ssize_t got = ::pread(logFd_, buffer, sizeof buffer, offset);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        text.append(buffer, got);
        offset += got;
    }
    return text;
}

void ToolRun::CloseLog()
{
    if (logFd_ >= 0)
        ::close(logFd_);
    logFd_ = -1;
}

}  // namespace platform

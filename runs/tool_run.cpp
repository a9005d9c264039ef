#include "runs/tool_run.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QEventLoop>
#include <QFile>

namespace platform {
namespace {

// The system error whose description ends the text. QProcess tells why a
// start failed only as "function: description", so the code is found back
// from the description.
int SystemErrorCode(const QString& text)
{
    const QString description = text.section(QStringLiteral(": "), -1);
    for (int code = 1; code < 256; ++code) {
        if (description == QString::fromLocal8Bit(std::strerror(code)))
            return code;
    }
    return 0;
}

}  // namespace

ToolRun::ToolRun() = default;

ToolRun::~ToolRun()
{
    if (process_.state() != QProcess::NotRunning) {
        process_.kill();
        process_.waitForFinished();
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
    logName_ = logName;
    return true;
}

std::optional<StartFailure> ToolRun::Start(const QStringList& command, const QString& workingDirectory)
{
    process_.setProgram(command.value(0));
    process_.setArguments(command.mid(1));
    process_.setWorkingDirectory(workingDirectory);
    process_.setStandardInputFile(QProcess::nullDevice());
    // Merged, standard error is the same open file as standard output, so
    // the lines stay in the order the tool writes them.
    process_.setProcessChannelMode(QProcess::MergedChannels);
    process_.setStandardOutputFile(logName_, QIODevice::Append);
    // kestrix ignores SIGXFSZ for its own writes; the tool gets the default.
    process_.setChildProcessModifier([] { ::signal(SIGXFSZ, SIG_DFL); });
    process_.start();
    if (process_.waitForStarted(-1))
        return std::nullopt;
    return StartFailure{SystemErrorCode(process_.errorString()), process_.errorString()};
}

int ToolRun::WaitForExit()
{
    if (process_.state() != QProcess::NotRunning) {
        QEventLoop loop;
        QObject::connect(&process_, &QProcess::finished, &loop, &QEventLoop::quit);
        if (process_.state() != QProcess::NotRunning)
            loop.exec();
    }
    return process_.exitStatus() == QProcess::CrashExit ? -1 : process_.exitCode();
}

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

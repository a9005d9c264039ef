#include "runs/temp_file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>

namespace platform {
namespace {

// The folder the private folder is made in. Made absolute now: a relative
// TMPDIR names a place in the directory current at start-up, which the
// tool runs do not share.
QString BaseFolder()
{
    for (const char* variable : {"XDG_RUNTIME_DIR", "TMPDIR"}) {
        const QString folder = qEnvironmentVariable(variable);
        if (!folder.isEmpty())
            return QFileInfo(folder).absoluteFilePath();
    }
    return QStringLiteral("/tmp");
}

ErrorLog Problem(const QString& folder, int error)
{
    return {{}, QStringLiteral("Couldn't open error log in %1: %2").arg(folder, QString::fromLocal8Bit(std::strerror(error)))};
}

constexpr const char* kLogName = "/errors";

}  // namespace

// Note: the folder is the user's alone, so no one else can put a link or a
// file of their own in the log's place between the runs that open it by
// name; the log is made with O_EXCL and O_NOFOLLOW all the same.
ErrorLog CreateErrorLog()
{
    const QString base = BaseFolder();
    QByteArray folder = QFile::encodeName(base) + "/AdaXXXXXX";
    if (::mkdtemp(folder.data()) == nullptr)
        return Problem(base, errno);
    const QByteArray log = folder + kLogName;
    const int fd = ::open(log.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        const int error = errno;
        ::rmdir(folder.constData());
        return Problem(base, error);
    }
    ::close(fd);
    return {QFile::decodeName(log), {}};
}

void RemoveErrorLog(const QString& fileName)
{
    if (fileName.isEmpty())
        return;
    const QByteArray log = QFile::encodeName(fileName);
    ::unlink(log.constData());
    ::rmdir(QFile::encodeName(QFileInfo(fileName).path()).constData());
}

}  // namespace platform

#include "runs/temp_file.h"

#include <cstdlib>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>

namespace platform {

QString CreateErrorLog()
{
    QByteArray dir = qgetenv("TMPDIR");
    if (dir.isEmpty())
        dir = "/tmp";
    QByteArray pattern = dir + "/AdaXXXXXX";
    const int fd = mkstemp(pattern.data());
    if (fd < 0)
        return {};
    close(fd);
    // Made absolute now: a relative TMPDIR names a place in the directory
    // current at start-up, which the tool runs do not share.
    return QFileInfo(QFile::decodeName(pattern)).absoluteFilePath();
}

void DeleteFileIfExists(const QString& name)
{
    if (!name.isEmpty() && QFile::exists(name))
        QFile::remove(name);
}

}  // namespace platform

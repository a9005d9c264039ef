/*
 * Creates a uniquely named error log file and deletes a file by name.
 */
#include "temp_file.h"

#include <cstdlib>
#include <unistd.h>

#include <QFile>

namespace platform {

QString CreateErrorLog()
{
    QByteArray dir = qgetenv("TMPDIR");
    if (dir.isEmpty())
        dir = "/tmp";
    QByteArray pattern = dir + "/AdaXXXXXX";
    // mkstemp replaces the X characters in pattern itself, so pattern then holds the real name.
    const int fd = mkstemp(pattern.data());
    if (fd < 0)
        return {};
    close(fd);
    return QFile::decodeName(pattern);
}

void DeleteFileIfExists(const QString& name)
{
    if (!name.isEmpty() && QFile::exists(name))
        QFile::remove(name);
}

}  // namespace platform

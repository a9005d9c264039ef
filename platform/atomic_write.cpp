// Saving a file so that a failure never leaves it half written.
#include <cerrno>

#include <QFileInfo>
#include <QSaveFile>

#include "in_place_write.h"
#include "text_file.h"

namespace platform {
namespace {

// Returns why the last operation on file failed. Qt words a failed rename
// of the temporary file as "Unknown error"; errno still names the cause then.
QString FailureReason(const QSaveFile& file, int savedErrno)
{
    const QString reason = file.errorString();
    const bool saysNothing = reason.isEmpty() || reason == QStringLiteral("Unknown error");
    return saysNothing && savedErrno != 0 ? qt_error_string(savedErrno) : reason;
}

// Writes bytes to a temporary file beside the file's final target and
// renames it over the target once complete. QSaveFile follows a symbolic
// link to its target and gives the new file the old one's permissions.
QString WriteThroughTemporaryFile(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    if (file.write(bytes) != bytes.size()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return reason;
    }
    errno = 0;
    if (!file.commit())
        return FailureReason(file, errno);
    return QString();
}

}  // namespace

QString WriteFileAtomically(const QString& path, const QByteArray& bytes)
{
    const QFileInfo info(path);
    // Checked here because Qt words this case in its own terms.
    if (info.isDir())
        return QStringLiteral("Is a directory");
    // A rename would replace a file that its owner made read-only; writing
    // it directly would be refused, and so is this.
    if (info.exists() && !info.isWritable())
        return QStringLiteral("Permission denied");
    // A rename would give this name a new inode and leave the other hard
    // links with the old contents.
    if (HardLinkCount(path) > 1)
        return WriteInPlace(path, bytes);
    return WriteThroughTemporaryFile(path, bytes);
}

}  // namespace platform

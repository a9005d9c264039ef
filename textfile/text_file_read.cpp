// Reading a text file with its format.
#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include <QFile>

#include "textfile/text_file.h"

namespace platform {
namespace {

std::nullopt_t Fail(ReadError* error, ReadError::Kind kind, const QString& reason)
{
    if (error)
        *error = {kind, reason};
    return std::nullopt;
}

QString SystemReason(int errorNumber) { return QString::fromLocal8Bit(std::strerror(errorNumber)); }

}  // namespace

std::optional<TextFileContents> ReadTextFile(const QString& path, ReadError* error)
{
    // Looked at before the open: only stat tells a missing file from one
    // that cannot be reached, and a device or a named pipe could block the
    // open or the reader.
    const fileio::FileTime taken = fileio::Now();
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0) {
        const int errorNumber = errno;
        return Fail(error, errorNumber == ENOENT ? ReadError::Kind::Missing : ReadError::Kind::CannotOpen,
                    SystemReason(errorNumber));
    }
    if (S_ISDIR(info.st_mode))
        return Fail(error, ReadError::Kind::Directory, SystemReason(EISDIR));
    if (!S_ISREG(info.st_mode))
        return Fail(error, ReadError::Kind::CannotOpen, QStringLiteral("Not a regular file"));
    // Binary mode, so that CR LF reaches the format detection unchanged.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Fail(error, ReadError::Kind::CannotOpen, file.errorString());
    TextFileContents contents;
    contents.stamp = fileio::StampOf(info, taken);
    contents.originalBytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return Fail(error, ReadError::Kind::CannotRead, file.errorString());
    contents.format = TextFileFormat::Detect(contents.originalBytes);
    contents.text = contents.format.Decode(contents.originalBytes);
    return contents;
}

QString ReadErrorMessage(const QString& path, const ReadError& error)
{
    switch (error.kind) {
    case ReadError::Kind::Missing: return QStringLiteral("File \"%1\" does not exist").arg(path);
    case ReadError::Kind::Directory: return QStringLiteral("\"%1\" is a directory").arg(path);
    case ReadError::Kind::CannotOpen: return QStringLiteral("Cannot open file \"%1\": %2").arg(path, error.reason);
    case ReadError::Kind::CannotRead: return QStringLiteral("Cannot read file \"%1\": %2").arg(path, error.reason);
    }
    return {};
}

}  // namespace platform

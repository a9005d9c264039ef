// Reading a text file with its format.
#include <QFile>
#include <QFileInfo>

#include "text_file.h"

namespace platform {
namespace {

void SetError(QString* error, const QString& reason)
{
    if (error)
        *error = reason;
}

}  // namespace

std::optional<TextFileContents> ReadTextFile(const QString& path, QString* error)
{
    // Checked here because Qt words this case in its own terms.
    const QFileInfo info(path);
    if (info.isDir()) {
        SetError(error, QStringLiteral("Is a directory"));
        return std::nullopt;
    }
    // A device or a named pipe could block the reader or never end.
    if (info.exists() && !info.isFile()) {
        SetError(error, QStringLiteral("Not a regular file"));
        return std::nullopt;
    }
    // Binary mode, so that CR LF reaches the format detection unchanged.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        SetError(error, file.errorString());
        return std::nullopt;
    }
    TextFileContents contents;
    contents.originalBytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        SetError(error, file.errorString());
        return std::nullopt;
    }
    contents.format = TextFileFormat::Detect(contents.originalBytes);
    contents.text = contents.format.Decode(contents.originalBytes);
    return contents;
}

}  // namespace platform

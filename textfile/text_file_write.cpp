// Saving a text file through the one replace routine of kestrix and
// kestrix-tools.
#include <QFile>

#include "fileio/file_replace.h"
#include "textfile/text_file.h"

namespace platform {

QString WriteFileAtomically(const QString& path, const QByteArray& bytes)
{
    const std::string reason = fileio::ReplaceFile(QFile::encodeName(path).toStdString(),
                                                   std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    return QString::fromLocal8Bit(reason.data(), static_cast<qsizetype>(reason.size()));
}

}  // namespace platform

// Writing a file in place, for files that a rename would cut off from their
// other hard links.
#pragma once

#include <QByteArray>
#include <QString>

namespace platform {

// Returns the number of hard links of the file that path names (a symbolic
// link followed), or 0 when there is no such file.
qulonglong HardLinkCount(const QString& path);

// Overwrites the existing file at path with bytes, keeping its inode, so
// every hard link sees the new contents. The space the new contents need is
// reserved before the first byte changes; when writing fails nevertheless,
// the old contents are written back. Returns "" on success, else the reason.
QString WriteInPlace(const QString& path, const QByteArray& bytes);

}  // namespace platform

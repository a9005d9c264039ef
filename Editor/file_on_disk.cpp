/*
 * Keeps the bytes and stamp of the version last read or written and checks the file at a path
 * against them. KeptOver relies on the stamp left by the latest Check.
 */
#include "Editor/file_on_disk.h"

#include <QFile>

namespace editor {
namespace {

std::string NativeName(const QString& path) { return QFile::encodeName(path).toStdString(); }

}  // namespace

void FileOnDisk::Read(const platform::TextFileContents& contents)
{
    bytes_ = contents.originalBytes;
    stamp_ = contents.stamp;
    missingTold_ = false;
}

// Note: without a stamp (stat failing right after a write) the next check
// compares the contents.
void FileOnDisk::Written(const QString& path, const QByteArray& bytes)
{
    bytes_ = bytes;
    stamp_ = fileio::StampFile(NativeName(path));
    missingTold_ = false;
}

fileio::DiskVersion FileOnDisk::Check(const QString& path)
{
    const fileio::DiskCheck check = fileio::CheckDiskVersion(
        NativeName(path), stamp_, std::string_view(bytes_.constData(), std::size_t(bytes_.size())));
    seen_ = check.stamp;
    // The next check then starts from the stamp just found, not the older one.
    if (check.version == fileio::DiskVersion::Same)
        stamp_ = check.stamp;
    // A file that turns up again makes a later disappearance news once more.
    if (check.version != fileio::DiskVersion::Missing && check.version != fileio::DiskVersion::Unreadable)
        missingTold_ = false;
    return check.version;
}

// False without both stamps, so a version with another stamp is asked about again.
bool FileOnDisk::KeptOver() const { return kept_ && seen_ && kept_->SameAs(*seen_); }

}  // namespace editor

// Telling whether a file on disk is still the version a program last read
// or wrote: plain POSIX, no Qt.
#pragma once

#include <sys/stat.h>

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace fileio {

struct FileTime {
    std::int64_t seconds = 0;
    std::int64_t nanoseconds = 0;

    auto operator<=>(const FileTime&) const = default;
};

// What stat says of one version of a file, and when it said it.
struct FileStamp {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    FileTime modified;  // st_mtim, with its nanoseconds
    FileTime changed;   // st_ctim: moves on every write and cannot be set back
    FileTime taken;     // the real-time clock just before stat was called

    // True when every field but taken is equal.
    bool SameAs(const FileStamp& other) const;
};

// The stamp of info, as stat gave it at taken.
FileStamp StampOf(const struct stat& info, FileTime taken);

// The real-time clock now.
FileTime Now();

// The stamp of the file at path, following symbolic links; nothing when stat
// fails.
std::optional<FileStamp> StampFile(const std::string& path);

// How long after its time stamp a file may still be written with the same
// time stamp: file systems stamp with a coarse clock, FAT to 2 seconds, and
// a network server with a clock of its own.
inline constexpr std::int64_t kStampUncertaintySeconds = 2;

enum class StampVerdict {
    Same,             // the version known
    Differs,          // certainly another version: the size changed
    CompareContents,  // the stamps alone cannot tell
};

// Compares the stamp of the version known with the stamp taken now.
// A different size is another version. A different inode, device,
// modification or change time may still hold the same bytes (a file
// touched, or replaced by an identical copy), so the contents must tell.
// Equal stamps are the same version unless the known one was taken within
// kStampUncertaintySeconds of its own time stamps: a write in that time can
// leave every field as it was, so the contents must tell then too.
StampVerdict CompareStamps(const FileStamp& known, const FileStamp& now);

enum class DiskVersion {
    Same,        // the file holds the version known
    Changed,     // another version of the file
    NotAFile,    // something other than a regular file (a directory, a pipe)
    Missing,     // nothing at the path (or a link to nothing)
    Unreadable,  // the file cannot be looked at or read: nothing can be told
};

struct DiskCheck {
    DiskVersion version = DiskVersion::Unreadable;
    // The stamp taken now, for Same, Changed and NotAFile: a Same found by comparing
    // the contents makes it the one to keep, so that the next check needs
    // no reading.
    std::optional<FileStamp> stamp;
};

// Compares the file at path with the version known: its stamp (nothing when
// none was taken) and knownBytes, the bytes last read from it or written to
// it. The file is read only when the stamps cannot tell, and compared piece
// by piece, so that no copy of it is made.
DiskCheck CheckDiskVersion(const std::string& path, const std::optional<FileStamp>& known, std::string_view knownBytes);

}  // namespace fileio

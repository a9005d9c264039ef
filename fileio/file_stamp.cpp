#include "file_stamp.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <ctime>

#include "fileio/descriptor.h"

namespace fileio {
namespace {

FileTime TimeOf(const struct timespec& time) { return {time.tv_sec, time.tv_nsec}; }

FileTime Later(const FileTime& time, std::int64_t seconds) { return {time.seconds + seconds, time.nanoseconds}; }

// True when the file was written so close to the moment its stamp was taken
// that a later write could carry the same time stamps.
bool MayHideAWrite(const FileStamp& stamp)
{
    const FileTime last = std::max(stamp.modified, stamp.changed);
    return Later(last, kStampUncertaintySeconds) >= stamp.taken;
}

enum class Comparison { Equal, Different, Failed };

// Reads the open file piece by piece from its start and compares it with
// bytes, so that no copy of it is made.
Comparison CompareContents(int fd, std::string_view bytes)
{
    std::array<char, 65536> piece;
    std::size_t offset = 0;
    for (;;) {
        const ssize_t got = ::read(fd, piece.data(), piece.size());
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return Comparison::Failed;
        if (got == 0)
            return offset == bytes.size() ? Comparison::Equal : Comparison::Different;
        const auto length = static_cast<std::size_t>(got);
        if (length > bytes.size() - offset || std::memcmp(piece.data(), bytes.data() + offset, length) != 0)
            return Comparison::Different;
        offset += length;
    }
}

DiskVersion VersionAfterFailure(int errorNumber)
{
    return errorNumber == ENOENT ? DiskVersion::Missing : DiskVersion::Unreadable;
}

}  // namespace

bool FileStamp::SameAs(const FileStamp& other) const
{
    return device == other.device && inode == other.inode && size == other.size && modified == other.modified &&
           changed == other.changed;
}

FileStamp StampOf(const struct stat& info, FileTime taken)
{
    FileStamp stamp;
    stamp.device = static_cast<std::uint64_t>(info.st_dev);
    stamp.inode = static_cast<std::uint64_t>(info.st_ino);
    stamp.size = static_cast<std::int64_t>(info.st_size);
    stamp.modified = TimeOf(info.st_mtim);
    stamp.changed = TimeOf(info.st_ctim);
    stamp.taken = taken;
    return stamp;
}

FileTime Now()
{
    struct timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return TimeOf(now);
}

std::optional<FileStamp> StampFile(const std::string& path)
{
    const FileTime taken = Now();
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return std::nullopt;
    return StampOf(info, taken);
}

StampVerdict CompareStamps(const FileStamp& known, const FileStamp& now)
{
    if (known.size != now.size)
        return StampVerdict::Differs;
    if (!known.SameAs(now) || MayHideAWrite(known))
        return StampVerdict::CompareContents;
    return StampVerdict::Same;
}

// Note: a regular file is opened and looked at again through the open
// descriptor, because a network file system (NFS) may answer stat from
// attributes it cached up to a minute ago, and checks them with the server
// at every open. O_NONBLOCK, so that a named pipe put at the path after
// stat cannot hang the open.
DiskCheck CheckDiskVersion(const std::string& path, const std::optional<FileStamp>& known, std::string_view knownBytes)
{
    const FileTime taken = Now();
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return {VersionAfterFailure(errno), std::nullopt};
    if (!S_ISREG(info.st_mode))
        return {DiskVersion::NotAFile, StampOf(info, taken)};
    const Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (file.get() < 0)
        return {VersionAfterFailure(errno), std::nullopt};
    if (::fstat(file.get(), &info) != 0)
        return {DiskVersion::Unreadable, std::nullopt};
    const FileStamp now = StampOf(info, taken);
    if (!S_ISREG(info.st_mode))
        return {DiskVersion::NotAFile, now};
    const StampVerdict verdict = known ? CompareStamps(*known, now) : StampVerdict::CompareContents;
    switch (verdict) {
    case StampVerdict::Same: return {DiskVersion::Same, known};
    case StampVerdict::Differs: return {DiskVersion::Changed, now};
    case StampVerdict::CompareContents: break;
    }
    switch (CompareContents(file.get(), knownBytes)) {
    case Comparison::Equal: return {DiskVersion::Same, now};
    case Comparison::Different: return {DiskVersion::Changed, now};
    case Comparison::Failed: break;
    }
    return {DiskVersion::Unreadable, std::nullopt};
}

}  // namespace fileio

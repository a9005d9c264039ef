#include "fileio/file_replace.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <random>
#include <tuple>
#include <vector>

#include "fileio/descriptor.h"

namespace fileio {
namespace {

// The longest chain of symbolic links followed, as the kernel's own limit.
constexpr int kMostLinksFollowed = 40;
// What names the temporary file and the backup copy beside a file; the
// X's become random letters.
constexpr std::string_view kNewContentsTag = ".kestrix-XXXXXX";
constexpr std::string_view kBackupTag = ".kestrix-old-XXXXXX";
constexpr std::size_t kRandomLetters = 6;
constexpr std::size_t kCopyBufferSize = 1 << 20;

std::string Reason(int error) { return std::strerror(error); }

// The reason when no file can be made beside the target. A folder the user
// may not write refuses it even when the file itself is writable, so the
// system's "Permission denied" alone would point at the wrong thing.
std::string ReasonNoFileBeside(int error, std::string_view why)
{
    if (error != EACCES && error != EPERM)
        return Reason(error);
    return Reason(error) + " to make a file in its folder" + std::string(why);
}

// What each new file beside the target is for, said after a refusal.
constexpr std::string_view kNewFileFirst = " (the new contents are written to a new file there first)";
constexpr std::string_view kBackupFirst = " (the old contents are first copied to a backup file there)";

std::string DirectoryOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string BaseNameOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// On entry path names a file, perhaps through symbolic links; on return it
// names the file the chain of links ends at (which need not exist yet).
// Returns 0, or the errno of the step that failed.
int FollowLinks(std::string& path)
{
    for (int followed = 0; followed < kMostLinksFollowed; ++followed) {
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0)
            return errno == ENOENT ? 0 : errno;
        if (!S_ISLNK(info.st_mode))
            return 0;
        std::string target(PATH_MAX, '\0');
        const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
        if (length < 0)
            return errno;
        if (static_cast<std::size_t>(length) == target.size())
            return ENAMETOOLONG;
        target.resize(static_cast<std::size_t>(length));
        path = target.front() == '/' ? target : DirectoryOf(path) + "/" + target;
    }
    return ELOOP;
}

// Returns the pattern of a hidden name beside path that ends in tag, the
// file's own name shortened as far as needed to keep it within the name
// limit of the directory's file system.
std::string NameBeside(const std::string& path, std::string_view tag)
{
    const std::string directory = DirectoryOf(path);
    long limit = ::pathconf(directory.c_str(), _PC_NAME_MAX);
    if (limit <= 0)
        limit = NAME_MAX;
    std::string base = BaseNameOf(path);
    const std::size_t room = static_cast<std::size_t>(limit) - 1 - tag.size();
    if (base.size() > room)
        base.resize(room);
    return directory + "/." + base + std::string(tag);
}

// On entry pattern ends in kRandomLetters X's; creates a new file of that
// name with them replaced by random letters, with mode (less the umask and
// as a default ACL says). On return pattern is the name made. Returns the
// descriptor, or -1 with errno set.
int CreateUnique(std::string& pattern, mode_t mode)
{
    static constexpr std::string_view kLetters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    static std::mt19937 random{std::random_device{}()};
    std::uniform_int_distribution<std::size_t> pick(0, kLetters.size() - 1);
    const std::size_t start = pattern.size() - kRandomLetters;
    for (int attempt = 0; attempt < 100; ++attempt) {
        for (std::size_t i = start; i < pattern.size(); ++i)
            pattern[i] = kLetters[pick(random)];
        const int fd = ::open(pattern.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

// Writes all of bytes at offset. Returns 0 or the errno of the failed write.
int WriteAll(int fd, std::string_view bytes, off_t offset)
{
    while (!bytes.empty()) {
        const ssize_t put = ::pwrite(fd, bytes.data(), bytes.size(), offset);
        if (put < 0 && errno == EINTR)
            continue;
        if (put < 0)
            return errno;
        if (put == 0)
            return EIO;
        bytes.remove_prefix(static_cast<std::size_t>(put));
        offset += put;
    }
    return 0;
}

// Makes the contents of to those of from: copied from offset 0, cut to the
// same length and flushed to the disk. Returns 0 or the errno of the step
// that failed.
int CopyContents(int from, int to)
{
    std::vector<char> buffer(kCopyBufferSize);
    off_t offset = 0;
    for (;;) {
        const ssize_t got = ::pread(from, buffer.data(), buffer.size(), offset);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return errno;
        if (got == 0)
            break;
        if (const int error = WriteAll(to, {buffer.data(), static_cast<std::size_t>(got)}, offset))
            return error;
        offset += got;
    }
    if (::ftruncate(to, offset) != 0)
        return errno;
    return ::fsync(to) == 0 ? 0 : errno;
}

// Returns the names of fd's extended attributes; ok becomes false when
// they cannot be listed (a file system without them has none).
std::vector<std::string> AttributeNames(int fd, bool& ok)
{
    ssize_t size = ::flistxattr(fd, nullptr, 0);
    std::string list(size > 0 ? static_cast<std::size_t>(size) : 0, '\0');
    if (size > 0)
        size = ::flistxattr(fd, list.data(), list.size());
    if (size < 0) {
        ok = errno == ENOTSUP;
        return {};
    }
    list.resize(static_cast<std::size_t>(size));
    std::vector<std::string> names;
    for (std::size_t at = 0; at < list.size(); at += names.back().size() + 1)
        names.emplace_back(list.c_str() + at);
    return names;
}

// Removes every extended attribute of fd, such as an ACL inherited from
// the directory. Returns false when one stays.
bool ClearAttributes(int fd)
{
    bool ok = true;
    for (const std::string& name : AttributeNames(fd, ok))
        if (::fremovexattr(fd, name.c_str()) != 0)
            return false;
    return ok;
}

// Gives to every extended attribute of from. Returns false when one fails.
bool CopyAttributes(int from, int to)
{
    bool ok = true;
    for (const std::string& name : AttributeNames(from, ok)) {
        ssize_t size = ::fgetxattr(from, name.c_str(), nullptr, 0);
        std::string value(size > 0 ? static_cast<std::size_t>(size) : 0, '\0');
        if (size > 0)
            size = ::fgetxattr(from, name.c_str(), value.data(), value.size());
        if (size < 0 || ::fsetxattr(to, name.c_str(), value.data(), static_cast<std::size_t>(size), 0) != 0)
            return false;
    }
    return ok;
}

// Gives the new file fd the owner, group, permission bits and extended
// attributes of the old file (open as oldFd, described by old). Returns
// false when it could not be given all of them.
bool GiveMetadata(int fd, int oldFd, const struct stat& old)
{
    struct stat now {};
    if (::fstat(fd, &now) != 0)
        return false;
    if ((now.st_uid != old.st_uid || now.st_gid != old.st_gid) && ::fchown(fd, old.st_uid, old.st_gid) != 0)
        return false;
    // Note: the bits go after the owner, as a change of owner clears the
    // set-user-id and set-group-id bits; the ACL, an attribute, after both.
    if (!ClearAttributes(fd) || ::fchmod(fd, old.st_mode & 07777) != 0 || !CopyAttributes(oldFd, fd))
        return false;
    // The kernel may drop a set-group-id bit silently, so look again.
    if (::fstat(fd, &now) != 0)
        return false;
    return now.st_uid == old.st_uid && now.st_gid == old.st_gid && (now.st_mode & 07777) == (old.st_mode & 07777);
}

// Makes the rename durable; a directory that cannot be opened or synced
// only loses that guarantee, never the new contents.
void SyncDirectory(const std::string& directory)
{
    const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    (void)::fsync(fd);
    ::close(fd);
}

// Flushes and closes the new file temp (open as fd, its contents written
// with the result error) and renames it to target. On failure temp is
// removed. Returns "" or the reason.
std::string FinishAndRename(Descriptor& fd, const std::string& temp, const std::string& target, int error)
{
    if (error == 0 && ::fsync(fd.get()) != 0)
        error = errno;
    if (const int closeError = fd.Close(); error == 0)
        error = closeError;
    if (error == 0 && ::rename(temp.c_str(), target.c_str()) != 0)
        error = errno;
    if (error != 0) {
        ::unlink(temp.c_str());
        return Reason(error);
    }
    SyncDirectory(DirectoryOf(target));
    return {};
}

std::string CreateFile(const std::string& target, std::string_view bytes)
{
    std::string temp = NameBeside(target, kNewContentsTag);
    Descriptor fd(CreateUnique(temp, 0666));
    if (!fd.IsOpen())
        return ReasonNoFileBeside(errno, "");
    return FinishAndRename(fd, temp, target, WriteAll(fd.get(), bytes, 0));
}

// Reserves the disk blocks for size bytes without changing the file's
// length, so that a full disk shows before the first byte changes. A file
// system that cannot reserve space is no error: the write goes ahead.
int ReserveSpace(int fd, std::size_t size)
{
    if (size == 0 || ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(size)) == 0)
        return 0;
    return errno == EOPNOTSUPP || errno == ENOSYS ? 0 : errno;
}

// Writes bytes over the old contents of file (whose permission bits were
// mode) and cuts it to their length. Returns 0 or the errno of the step
// that failed.
int Overwrite(Descriptor& file, mode_t mode, std::string_view bytes)
{
    int error = WriteAll(file.get(), bytes, 0);
    if (error == 0 && ::ftruncate(file.get(), static_cast<off_t>(bytes.size())) != 0)
        error = errno;
    // A write by a user without the right to keep them clears the set-id
    // bits; the file's owner may set them again (anyone else cannot).
    if (error == 0 && (mode & (S_ISUID | S_ISGID)) != 0)
        (void)::fchmod(file.get(), mode & 07777);
    if (error == 0 && ::fsync(file.get()) != 0)
        error = errno;
    if (const int closeError = file.Close(); error == 0)
        error = closeError;
    return error;
}

// Copies the backup (open as backup, named backupName) back over target
// after a write that failed with error. Returns the reason to give.
std::string RollBack(const std::string& target, int backup, const std::string& backupName, int error)
{
    Descriptor file(::open(target.c_str(), O_WRONLY | O_CLOEXEC));
    int rollBackError = file.IsOpen() ? CopyContents(backup, file.get()) : errno;
    if (const int closeError = file.IsOpen() ? file.Close() : 0; rollBackError == 0)
        rollBackError = closeError;
    if (rollBackError != 0)
        return Reason(error) + "; the old contents are kept in " + backupName;
    ::unlink(backupName.c_str());
    return Reason(error) + "; the old contents were put back";
}

// Returns why a file described by info may not be replaced, or "".
std::string RefusalOf(const struct stat& info)
{
    if (S_ISDIR(info.st_mode))
        return Reason(EISDIR);
    return S_ISREG(info.st_mode) ? std::string() : std::string("Not a regular file");
}

// Writes bytes into target itself, which keeps its inode and so its links,
// owner, group, permission bits and attributes, after a backup copy.
std::string WriteInPlace(const std::string& target, std::string_view bytes)
{
    Descriptor file(::open(target.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC));
    struct stat info {};
    if (!file.IsOpen() || ::fstat(file.get(), &info) != 0)
        return Reason(errno);
    if (std::string refusal = RefusalOf(info); !refusal.empty())
        return refusal;
    std::string backupName = NameBeside(target, kBackupTag);
    Descriptor backup(CreateUnique(backupName, 0600));
    if (!backup.IsOpen())
        return ReasonNoFileBeside(errno, kBackupFirst);
    int error = CopyContents(file.get(), backup.get());
    // The backup's name on the disk too, so a crash that cuts the write
    // short leaves it to be found.
    if (error == 0)
        SyncDirectory(DirectoryOf(target));
    if (error == 0)
        error = ReserveSpace(file.get(), bytes.size());
    if (error != 0) {
        ::unlink(backupName.c_str());
        return Reason(error);
    }
    error = Overwrite(file, info.st_mode, bytes);
    if (error != 0)
        return RollBack(target, backup.get(), backupName, error);
    ::unlink(backupName.c_str());
    return {};
}

// Replaces target (a regular file, open as oldFd, described by old) by a
// new file with the same metadata; writes in place when a new file could
// not be given all of it.
std::string ReplaceWithNewFile(const std::string& target, int oldFd, const struct stat& old,
                               std::string_view bytes)
{
    std::string temp = NameBeside(target, kNewContentsTag);
    Descriptor fd(CreateUnique(temp, 0600));
    if (!fd.IsOpen())
        return ReasonNoFileBeside(errno, kNewFileFirst);
    // Note: the metadata go after the contents, as a write by a user other
    // than root clears the set-id bits and the file capabilities.
    const int error = WriteAll(fd.get(), bytes, 0);
    if (error == 0 && !GiveMetadata(fd.get(), oldFd, old)) {
        fd.Close();
        ::unlink(temp.c_str());
        return WriteInPlace(target, bytes);
    }
    return FinishAndRename(fd, temp, target, error);
}

// On entry target is path with its links followed. Returns why target may
// not be replaced, or "" (also for a missing target, which is created).
std::string RefusalOfTarget(const std::string& target)
{
    struct stat info {};
    if (::stat(target.c_str(), &info) != 0)
        return errno == ENOENT ? std::string() : Reason(errno);
    if (std::string refusal = RefusalOf(info); !refusal.empty())
        return refusal;
    // Note: with the effective ids, as the kernel checks an open for writing.
    if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0)
        return Reason(errno);
    return {};
}

// The start of every backup's name beside target: its pattern without the
// random letters.
std::string BackupPrefix(const std::string& target)
{
    std::string prefix = NameBeside(target, kBackupTag);
    prefix.resize(prefix.size() - kRandomLetters);
    return BaseNameOf(prefix);
}

}  // namespace

std::vector<std::string> LeftBackups(const std::string& path)
{
    std::string target = path;
    if (FollowLinks(target) != 0)
        return {};
    const std::string directory = DirectoryOf(target);
    const std::string prefix = BackupPrefix(target);
    std::vector<std::pair<struct timespec, std::string>> found;
    DIR* folder = ::opendir(directory.c_str());
    if (folder == nullptr)
        return {};
    while (const dirent* entry = ::readdir(folder)) {
        const std::string_view name = entry->d_name;
        if (name.size() != prefix.size() + kRandomLetters || !name.starts_with(prefix))
            continue;
        const std::string full = directory + "/" + std::string(name);
        struct stat info {};
        if (::lstat(full.c_str(), &info) == 0 && S_ISREG(info.st_mode))
            found.emplace_back(info.st_mtim, full);
    }
    ::closedir(folder);
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
        return std::tie(b.first.tv_sec, b.first.tv_nsec) < std::tie(a.first.tv_sec, a.first.tv_nsec);
    });
    std::vector<std::string> names;
    for (auto& [time, name] : found)
        names.push_back(std::move(name));
    return names;
}

std::string RestoreBackup(const std::string& path, const std::string& backup)
{
    std::string target = path;
    if (const int error = FollowLinks(target))
        return Reason(error);
    Descriptor from(::open(backup.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    if (!from.IsOpen())
        return Reason(errno);
    Descriptor file(::open(target.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC));
    struct stat info {};
    if (!file.IsOpen() || ::fstat(file.get(), &info) != 0)
        return Reason(errno);
    if (std::string refusal = RefusalOf(info); !refusal.empty())
        return refusal;
    int error = CopyContents(from.get(), file.get());
    if (const int closeError = file.Close(); error == 0)
        error = closeError;
    if (error != 0)
        return Reason(error);
    ::unlink(backup.c_str());
    return {};
}

std::string RefusalToReplace(const std::string& path)
{
    std::string target = path;
    if (const int error = FollowLinks(target))
        return Reason(error);
    return RefusalOfTarget(target);
}

std::string ReplaceFile(const std::string& path, std::string_view bytes)
{
    std::string target = path;
    if (const int error = FollowLinks(target))
        return Reason(error);
    if (std::string refusal = RefusalOfTarget(target); !refusal.empty())
        return refusal;
    // O_NONBLOCK: should a FIFO have taken the file's place meanwhile, the
    // open does not wait for a writer, and the check below refuses it.
    Descriptor oldFd(::open(target.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (!oldFd.IsOpen() && errno == ENOENT)
        return CreateFile(target, bytes);
    struct stat old {};
    if (!oldFd.IsOpen() || ::fstat(oldFd.get(), &old) != 0)
        return Reason(errno);
    if (std::string refusal = RefusalOf(old); !refusal.empty())
        return refusal;
    // A rename would give this name a new inode and leave the other links
    // with the old contents.
    if (old.st_nlink > 1)
        return WriteInPlace(target, bytes);
    return ReplaceWithNewFile(target, oldFd.get(), old, bytes);
}

}  // namespace fileio

// Writing a file in place with POSIX calls, which keep the file's inode.
#include "in_place_write.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <QFile>

namespace platform {
namespace {

QString ErrnoReason() { return qt_error_string(errno); }

// Owns an open file descriptor.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int get() const { return fd_; }
    // Closes the descriptor; returns false when the close reports an error
    // (on some file systems the last write errors show only here).
    bool Close()
    {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

bool ReadAll(int fd, QByteArray& contents)
{
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        return false;
    contents.resize(info.st_size);
    qsizetype done = 0;
    while (done < contents.size()) {
        const ssize_t n = ::pread(fd, contents.data() + done, contents.size() - done, done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0) {  // the file shrank meanwhile
            contents.resize(done);
            break;
        }
        done += n;
    }
    return true;
}

// Writes all of bytes from offset 0, cuts the file to their length and
// flushes it to the disk.
bool Overwrite(int fd, const QByteArray& bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::pwrite(fd, bytes.constData() + done, bytes.size() - done, done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        done += n;
    }
    return ::ftruncate(fd, bytes.size()) == 0 && ::fsync(fd) == 0;
}

// Reserves the disk blocks for size bytes without changing the file's
// length. A file system that cannot reserve space is not an error: the
// write then goes ahead unreserved.
bool ReserveSpace(int fd, qsizetype size)
{
    if (size == 0 || ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, size) == 0)
        return true;
    return errno == EOPNOTSUPP || errno == ENOSYS;
}

}  // namespace

qulonglong HardLinkCount(const QString& path)
{
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return 0;
    return info.st_nlink;
}

QString WriteInPlace(const QString& path, const QByteArray& bytes)
{
    FileDescriptor file(::open(QFile::encodeName(path).constData(), O_RDWR | O_CLOEXEC));
    if (file.get() < 0)
        return ErrnoReason();
    QByteArray oldContents;
    if (!ReadAll(file.get(), oldContents) || !ReserveSpace(file.get(), bytes.size()))
        return ErrnoReason();
    if (!Overwrite(file.get(), bytes)) {
        const QString reason = ErrnoReason();
        Overwrite(file.get(), oldContents);
        return reason;
    }
    return file.Close() ? QString() : ErrnoReason();
}

}  // namespace platform

#include "file_replace.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "source_input.h"

namespace cli {
namespace {

[[noreturn]] void FailOn(const std::string& path, int error)
{
    throw UsageError(path + ": " + std::strerror(error));
}

// Writes bytes to fd, gives it the mode and owner of info, flushes it to
// the disk and closes it. Returns 0, or the errno of the first step that
// failed (fd is closed in either case).
int WriteSyncAndClose(int fd, const std::string& bytes, const struct stat& info)
{
    int error = 0;
    for (std::size_t written = 0; error == 0 && written < bytes.size();) {
        const ssize_t put = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (put >= 0)
            written += static_cast<std::size_t>(put);
        else if (errno != EINTR)
            error = errno;
    }
    // Note: the owner goes first, as changing it may clear set-id bits, and
    // only root may give a file away, so a refusal there is not an error.
    if (error == 0 && (info.st_uid != ::geteuid() || info.st_gid != ::getegid()))
        (void)::fchown(fd, info.st_uid, info.st_gid);
    if (error == 0 && ::fchmod(fd, info.st_mode & 07777) != 0)
        error = errno;
    if (error == 0 && ::fsync(fd) != 0)
        error = errno;
    if (::close(fd) != 0 && error == 0)
        error = errno;
    return error;
}

// Makes the rename itself durable; a directory that cannot be opened or
// synced only loses that guarantee.
void SyncDirectory(const std::filesystem::path& dir)
{
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    (void)::fsync(fd);
    ::close(fd);
}

}  // namespace

void ReplaceFileContents(const std::string& path, const std::string& bytes)
{
    std::error_code failure;
    const std::filesystem::path target = std::filesystem::canonical(path, failure);
    if (failure)
        FailOn(path, failure.value());
    struct stat info {};
    if (::stat(target.c_str(), &info) != 0)
        FailOn(path, errno);
    std::string temp = (target.parent_path() / ("." + target.filename().string() + ".kestrix-XXXXXX")).string();
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0)
        FailOn(path, errno);
    int error = WriteSyncAndClose(fd, bytes, info);
    if (error == 0 && ::rename(temp.c_str(), target.c_str()) != 0)
        error = errno;
    if (error != 0) {
        ::unlink(temp.c_str());
        FailOn(path, error);
    }
    SyncDirectory(target.parent_path());
}

}  // namespace cli

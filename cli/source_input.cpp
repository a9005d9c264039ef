#include "source_input.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace cli {
namespace {

[[noreturn]] void FailOn(const std::string& path, int error)
{
    throw UsageError(DisplayName(path) + ": " + std::strerror(error));
}

std::string ReadAll(int fd, const std::string& path)
{
    std::string bytes;
    char buffer[1 << 16];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got == 0)
            return bytes;
        if (got < 0) {
            if (errno == EINTR)
                continue;
            FailOn(path, errno);
        }
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
}

}  // namespace

std::string DisplayName(const std::string& path) { return path == "-" ? "(standard input)" : path; }

std::string ReadSource(const std::string& path)
{
    if (path == "-")
        return ReadAll(STDIN_FILENO, path);
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        FailOn(path, errno);
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
        ::close(fd);
        FailOn(path, EISDIR);
    }
    try {
        std::string bytes = ReadAll(fd, path);
        ::close(fd);
        return bytes;
    } catch (...) {
        ::close(fd);
        throw;
    }
}

}  // namespace cli

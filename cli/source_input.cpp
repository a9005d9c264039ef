#include "cli/source_input.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace cli {
namespace {

// What a pipe or terminal is read in first; the buffer doubles from there.
constexpr std::size_t kFirstChunk = std::size_t{1} << 16;

[[noreturn]] void FailOn(const std::string& path, int error)
{
    throw CommandFailure(DisplayName(path) + ": " + std::strerror(error));
}

// Reads into bytes from offset used on, until bytes is full or the input
// ends; returns the new number of bytes used.
std::size_t ReadInto(int fd, const std::string& path, std::string& bytes, std::size_t used)
{
    while (used < bytes.size()) {
        const ssize_t got = ::read(fd, bytes.data() + used, bytes.size() - used);
        if (got == 0)
            break;
        if (got < 0) {
            if (errno == EINTR)
                continue;
            FailOn(path, errno);
        }
        used += static_cast<std::size_t>(got);
    }
    return used;
}

// Reads the whole input. expected is its size as far as it is known (a
// regular file's size, 0 for a pipe or a terminal). The buffer holds one
// byte more than that, so a file of that size takes one read of all of it
// and one that finds the end; an input that turns out longer (a file that
// grew, a pipe) is read on into a buffer that doubles.
std::string ReadAll(int fd, const std::string& path, std::size_t expected)
{
    std::string bytes(expected > 0 ? expected + 1 : kFirstChunk, '\0');
    std::size_t used = ReadInto(fd, path, bytes, 0);
    while (used == bytes.size()) {
        bytes.resize(bytes.size() * 2);
        used = ReadInto(fd, path, bytes, used);
    }
    bytes.resize(used);
    return bytes;
}

}  // namespace

std::string DisplayName(const std::string& path) { return path == "-" ? "(standard input)" : path; }

std::string ReadSource(const std::string& path)
{
    const bool standardInput = path == "-";
    const int fd = standardInput ? STDIN_FILENO : ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        FailOn(path, errno);
    struct stat info {};
    const bool known = ::fstat(fd, &info) == 0;
    if (known && S_ISDIR(info.st_mode)) {
        if (!standardInput)
            ::close(fd);
        FailOn(path, EISDIR);
    }
    const std::size_t expected = known && S_ISREG(info.st_mode) ? static_cast<std::size_t>(info.st_size) : 0;
    try {
        std::string bytes = ReadAll(fd, path, expected);
        if (!standardInput)
            ::close(fd);
        return bytes;
    } catch (...) {
        if (!standardInput)
            ::close(fd);
        throw;
    }
}

}  // namespace cli

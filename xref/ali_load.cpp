/*
 * Loads ALI files from disk into one cross-reference index. LoadIndex passes each path to
 * ReadAliFile, which opens the file, has ReadOpenFile check it and fill a buffer, and parses the
 * bytes with ReadAli; the result goes to an IndexBuilder. Failures travel as text, an empty string
 * meaning success, so an unreadable file adds a line to problems and the loop goes on.
 */
#include "xref/ali_load.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "xref/ali_reader.h"

namespace xref {
namespace {

constexpr std::size_t kMaxAliBytes = std::size_t(256) << 20;
constexpr const char* kTooLarge = "Larger than 256 MiB";

std::string Reason(int error) { return std::strerror(error); }

// Reads the whole of the regular file open as fd into bytes.
std::string ReadOpenFile(int fd, std::string& bytes)
{
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        return Reason(errno);
    if (!S_ISREG(info.st_mode))
        return S_ISDIR(info.st_mode) ? Reason(EISDIR) : "Not a regular file";
    if (static_cast<std::size_t>(info.st_size) > kMaxAliBytes)
        return kTooLarge;
    // The file may grow while it is read: up to the limit, all of it is.
    bytes.resize(static_cast<std::size_t>(info.st_size) + 1);
    std::size_t filled = 0;
    for (;;) {
        // A full buffer must grow before the next read, since a read of zero bytes would look like
        // the end of the file. The spare byte avoids this for a file of stable size: 100 bytes
        // leave one of 101 free, and the next read returns 0.
        if (filled == bytes.size()) {
            // The buffer may reach one byte past the limit, so a file of exactly the limit still
            // passes and only a longer one fills it.
            if (filled > kMaxAliBytes)
                return kTooLarge;
            bytes.resize(std::min(filled * 2, kMaxAliBytes + 1));
        }
        const ssize_t got = ::read(fd, bytes.data() + filled, bytes.size() - filled);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return Reason(errno);
        if (got == 0)
            break;
        filled += static_cast<std::size_t>(got);
    }
    bytes.resize(filled);
    return {};
}

}  // namespace

std::string ReadAliFile(const std::string& path, AliFile& ali)
{
    // Non-blocking, so that a FIFO in the file's place does not hang the
    // open; it is refused once open.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        return Reason(errno);
    std::string bytes;
    // The reason is already text when close runs, so a change of errno there cannot alter it.
    const std::string problem = ReadOpenFile(fd, bytes);
    ::close(fd);
    if (problem.empty())
        ali = ReadAli(bytes);
    return problem;
}

std::vector<std::string> AliFilesIn(const std::string& dir)
{
    std::vector<std::string> paths;
    DIR* folder = ::opendir(dir.c_str());
    if (!folder)
        return paths;
    const std::string prefix = dir.ends_with('/') ? dir : dir + '/';
    while (const dirent* entry = ::readdir(folder)) {
        const std::string_view name = entry->d_name;
        struct stat info {};
        // The length test passes over a file named just ".ali".
        if (name.size() > 4 && name.ends_with(".ali") && ::stat((prefix + entry->d_name).c_str(), &info) == 0 &&
            S_ISREG(info.st_mode))
            paths.push_back(prefix + entry->d_name);
    }
    ::closedir(folder);
    // readdir promises no order; sorting keeps snapshots of an unchanged folder equal.
    std::sort(paths.begin(), paths.end());
    return paths;
}

Index LoadIndex(const std::vector<std::string>& aliPaths, const std::vector<std::string>& sourceDirs,
                std::vector<std::string>& problems)
{
    IndexBuilder builder(sourceDirs);
    for (const std::string& path : aliPaths) {
        AliFile ali;
        const std::string problem = ReadAliFile(path, ali);
        if (problem.empty())
            builder.Add(ali, path);
        else
            problems.push_back(path + ": " + problem);
    }
    return builder.Build();
}

}  // namespace xref

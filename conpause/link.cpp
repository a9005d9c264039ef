/*
 * Carries lines of text over a Unix stream socket, from setting up the listening end to cutting
 * the received bytes into lines. Accept returns a descriptor that Remove does not close, so the
 * listener can go while the connection stays in use. SendLine ends each line with LF, and
 * LineReader cuts there, however the stream has split the bytes.
 */
#include "conpause/link.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace conpause {
namespace {

bool FillAddress(const std::string& path, sockaddr_un* address)
{
    *address = {};
    address->sun_family = AF_UNIX;
    // A path that fills sun_path entirely is refused too, since its closing NUL would not fit.
    if (path.size() >= sizeof address->sun_path)
        return false;
    std::memcpy(address->sun_path, path.c_str(), path.size() + 1);
    return true;
}

}  // namespace

bool LinkListener::Open()
{
    // The empty entry stands for the fixed "/tmp", tried last.
    for (const char* variable : {"XDG_RUNTIME_DIR", "TMPDIR", ""}) {
        const char* value = *variable ? std::getenv(variable) : "/tmp";
        if (!value || value[0] != '/')
            continue;
        std::string directory = std::string(value) + "/conpause-XXXXXX";
        if (!::mkdtemp(directory.data()))  // mode 0700
            continue;
        directory_ = directory;
        path_ = directory + "/link";
        sockaddr_un address;
        fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd_ >= 0 && FillAddress(path_, &address) &&
            ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 && ::listen(fd_, 1) == 0)
            return true;
        // Takes the directory away again before the next base is tried, for instance when this one
        // makes the socket path too long.
        Remove();
    }
    return false;
}

int LinkListener::Accept() const
{
    int fd;
    do
        fd = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    return fd;
}

void LinkListener::Remove()
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    if (!path_.empty())
        ::unlink(path_.c_str());
    // The socket file has to go first, as rmdir fails on a directory that still has entries.
    if (!directory_.empty())
        ::rmdir(directory_.c_str());
    // With the fields reset, a second call, such as the destructor's, does nothing.
    path_.clear();
    directory_.clear();
}

int ConnectLink(const std::string& path)
{
    sockaddr_un address;
    if (!FillAddress(path, &address))
        return -1;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    int result;
    do
        result = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    while (result < 0 && errno == EINTR);
    if (result == 0)
        return fd;
    ::close(fd);
    return -1;
}

void SendLine(int fd, const std::string& line)
{
    const std::string text = line + '\n';
    std::size_t done = 0;
    while (done < text.size()) {
        // Without MSG_NOSIGNAL, writing to a closed link would raise SIGPIPE, which by default
        // ends the process.
        const ssize_t put = ::send(fd, text.data() + done, text.size() - done, MSG_NOSIGNAL);
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            return;
        done += static_cast<std::size_t>(put);
    }
}

bool LineReader::ReadFrom(int fd)
{
    char chunk[512];
    ssize_t got;
    do
        got = ::read(fd, chunk, sizeof chunk);
    while (got < 0 && errno == EINTR);
    if (got <= 0)
        return false;
    pending_.append(chunk, static_cast<std::size_t>(got));
    return true;
}

bool LineReader::NextLine(std::string* line)
{
    const std::size_t end = pending_.find('\n');
    if (end == std::string::npos)
        return false;
    *line = pending_.substr(0, end);
    // Bytes after the LF stay for later calls: "pid 7\nex" gives "pid 7" and keeps "ex".
    pending_.erase(0, end + 1);
    return true;
}

}  // namespace conpause

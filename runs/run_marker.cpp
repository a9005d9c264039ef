#include "runs/run_marker.h"

#include <cerrno>
#include <fcntl.h>
#include <sstream>
#include <unistd.h>

namespace platform {
namespace {

// The text of /proc/<pid>/<name>, or what was read of it before an error.
// A process that ends between the open and the read makes read() fail with
// ESRCH; that means the process is gone, so it must give an empty or short
// text, never an exception (a stream buffer throws on a failed read).
std::string ProcFile(pid_t pid, const char* name)
{
    const std::string path = "/proc/" + std::to_string(pid) + "/" + name;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return {};
    std::string text;
    char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got > 0)
            text.append(buffer, static_cast<std::size_t>(got));
        else if (got == 0 || errno != EINTR)
            break;
    }
    ::close(fd);
    return text;
}

}  // namespace

std::string RunMarkerOf(pid_t launcher)
{
    const std::string stat = ProcFile(launcher, "stat");
    const std::size_t close = stat.rfind(')');
    if (close == std::string::npos)
        return {};
    // Fields after the command name, which may hold blanks: the state is
    // the 3rd field of the line, the start time the 22nd.
    std::istringstream fields(stat.substr(close + 1));
    std::string field;
    for (int number = 3; number <= 22; ++number)
        if (!(fields >> field))
            return {};
    return std::to_string(launcher) + ":" + field;
}

bool ProcessCarriesMarker(pid_t pid, const std::string& marker)
{
    if (marker.empty())
        return false;
    const std::string entry = "KESTRIX_RUN_ID=" + marker;
    const std::string environment = ProcFile(pid, "environ");
    std::size_t at = 0;
    while (at < environment.size()) {
        std::size_t end = environment.find('\0', at);
        if (end == std::string::npos)
            end = environment.size();
        if (environment.compare(at, end - at, entry) == 0)
            return true;
        at = end + 1;
    }
    return false;
}

}  // namespace platform

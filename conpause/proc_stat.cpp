#include "conpause/proc_stat.h"

#include <cerrno>
#include <fcntl.h>
#include <sstream>
#include <string>
#include <unistd.h>

namespace conpause {
namespace {

// The whole file; /proc files have no size to read beforehand.
std::string ReadWholeFile(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return {};
    std::string text;
    char buffer[1024];
    ssize_t got;
    while ((got = ::read(fd, buffer, sizeof buffer)) > 0 || (got < 0 && errno == EINTR))
        if (got > 0)
            text.append(buffer, static_cast<std::size_t>(got));
    ::close(fd);
    return text;
}

}  // namespace

// "PID (NAME) STATE PARENT ..." with the start time as the 22nd field; the
// name may hold blanks and parentheses, so the fields are counted from its
// last ')'.
std::optional<ProcessStat> ReadProcessStat(pid_t pid)
{
    const std::string stat = ReadWholeFile("/proc/" + std::to_string(pid) + "/stat");
    const std::size_t nameEnd = stat.rfind(')');
    if (nameEnd == std::string::npos)
        return std::nullopt;
    std::istringstream fields(stat.substr(nameEnd + 1));
    std::string state, skipped;
    ProcessStat entry;
    fields >> state >> entry.parent;
    for (int number = 5; number < 22; ++number)
        fields >> skipped;
    fields >> entry.startTime;
    if (!fields)
        return std::nullopt;
    entry.live = state != "Z" && state != "X";
    return entry;
}

}  // namespace conpause

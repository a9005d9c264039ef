#include "conpause/proc_files.h"

#include <cerrno>
#include <dirent.h>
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

// "PID (NAME) STATE ..." with the start time as the 22nd field; the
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
    fields >> state;
    for (int number = 4; number < 22; ++number)
        fields >> skipped;
    fields >> entry.startTime;
    if (!fields)
        return std::nullopt;
    entry.live = state != "Z" && state != "X";
    return entry;
}

std::vector<pid_t> ChildrenOf(pid_t pid)
{
    std::vector<pid_t> children;
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task/";
    DIR* dir = ::opendir(tasks.c_str());
    if (!dir)
        return children;
    while (const dirent* task = ::readdir(dir)) {
        if (task->d_name[0] == '.')
            continue;
        std::istringstream list(ReadWholeFile(tasks + task->d_name + "/children"));
        for (long child; list >> child;)
            children.push_back(static_cast<pid_t>(child));
    }
    ::closedir(dir);
    return children;
}

}  // namespace conpause

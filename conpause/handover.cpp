/*
 * Works out where the hand-over file lies, replaces it, and builds the run marker from this
 * process's pid and start time. The path is derived from the environment again on each call, and
 * nothing is cached.
 */
#include "conpause/handover.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include "conpause/proc_files.h"
#include "conpause/write_all.h"

namespace conpause {
namespace {

std::string HomeDirectory()
{
    const char* home = std::getenv("HOME");
    if (home && *home)
        return home;
    const passwd* entry = ::getpwuid(::getuid());
    return entry && entry->pw_dir ? entry->pw_dir : "";
}

std::string ConfigDirectory()
{
    const char* base = std::getenv("XDG_CONFIG_HOME");
    if (base && base[0] == '/')
        return base;
    return HomeDirectory() + "/.config";
}

// mkdir -p: every missing directory of path, made with the usual mode.
void MakeDirectories(const std::string& path)
{
    // The search starts at 1 to pass over the root slash. For "/a/b" it makes "/a", then "/a/b"
    // once no slash is left; directories that exist just make mkdir fail, which is ignored.
    for (std::size_t slash = path.find('/', 1); ; slash = path.find('/', slash + 1)) {
        ::mkdir(path.substr(0, slash).c_str(), 0777);
        if (slash == std::string::npos)
            return;
    }
}

}  // namespace

std::string HandoverFilePath() { return ConfigDirectory() + "/Kestrix/Process"; }

void WriteHandoverPid(pid_t pid)
{
    const std::string path = HandoverFilePath();
    MakeDirectories(path.substr(0, path.rfind('/')));
    // In the target's own directory, because rename cannot cross file systems.
    std::string temp = path + ".XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0)
        return;
    const bool written = WriteAll(fd, std::to_string(static_cast<long>(pid)));
    if (::close(fd) != 0 || !written || ::rename(temp.c_str(), path.c_str()) != 0)
        ::unlink(temp.c_str());
}

std::string OwnRunMarker()
{
    const std::optional<ProcessStat> own = ReadProcessStat(::getpid());
    return std::to_string(static_cast<long>(::getpid())) + ":" + (own ? std::to_string(own->startTime) : "");
}

}  // namespace conpause

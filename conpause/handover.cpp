#include "conpause/handover.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <pwd.h>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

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
    std::ifstream file("/proc/self/stat");
    const std::string stat((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // The command name in parentheses may hold blanks: count fields after
    // its closing parenthesis; the start time is the 22nd field, the 20th
    // after it.
    std::istringstream fields(stat.substr(stat.rfind(')') + 1));
    std::string field;
    for (int i = 0; i < 20 && fields >> field; ++i) {
    }
    return std::to_string(static_cast<long>(::getpid())) + ":" + field;
}

}  // namespace conpause

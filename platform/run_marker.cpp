/*
 * Builds a marker from a process id and its start time, and looks for such a marker in another
 * process's environment, both read from /proc. The start time tells apart two processes that were
 * given the same id one after the other.
 */
#include "platform/run_marker.h"

#include <fstream>
#include <iterator>
#include <sstream>

namespace platform {
namespace {

// A file that cannot be opened gives an empty string, which both callers treat as no match.
std::string ProcFile(pid_t pid, const char* name)
{
    std::ifstream file("/proc/" + std::to_string(pid) + "/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

}  // namespace

std::string RunMarkerOf(pid_t launcher)
{
    const std::string stat = ProcFile(launcher, "stat");
    // The last parenthesis is taken because the command name may itself contain one, as in "42 (a)
    // b) S".
    const std::size_t close = stat.rfind(')');
    if (close == std::string::npos)
        return {};
    // Fields after the command name, which may hold blanks: the state is
    // the 3rd field of the line, the start time the 22nd.
    std::istringstream fields(stat.substr(close + 1));
    std::string field;
    // Each pass overwrites field, so after 20 reads it holds field 22.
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
        // Compares the whole entry, so marker 42:100 does not match an environment holding
        // 42:1000.
        if (environment.compare(at, end - at, entry) == 0)
            return true;
        at = end + 1;
    }
    return false;
}

}  // namespace platform

// The memory a benchmark's process holds, to show what a command keeps.
#pragma once

#include <fstream>

namespace bench {

// The resident memory of this process, in bytes.
inline double ResidentBytes()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return double(resident) * 4096;
}

}  // namespace bench

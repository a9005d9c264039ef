// GNAT's own syntax check (gcc -c -gnats), run on texts from the tests.
#pragma once

#include <string>
#include <vector>

namespace testsupport {

struct SyntaxJob {
    std::string fileName;  // the name GNAT sees, such as "stacks.adb"
    std::string text;
};

struct SyntaxResult {
    bool ok = false;
    std::string messages;  // what gcc wrote, when it failed
};

// Checks every job with `gcc -c -gnats`, each in a temporary directory of
// its own under its own file name, running up to `parallel` compilers at a
// time (0: one per core). The results are in the order of the jobs.
std::vector<SyntaxResult> GnatSyntaxCheck(const std::vector<SyntaxJob>& jobs, unsigned parallel = 0);

}  // namespace testsupport

// GNAT's own checks (gcc -c -gnats, -gnatc), run on texts from the tests.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace testsupport {

struct SyntaxJob {
    std::string fileName;  // the name GNAT sees, such as "stacks.adb"
    std::string text;
    // Files written beside it, such as the specification of a body: each a
    // file name and its text.
    std::vector<std::pair<std::string, std::string>> beside = {};
};

struct SyntaxResult {
    bool ok = false;
    std::string messages;  // what gcc wrote, when it failed
};

// Checks every job with `gcc -c -gnats`, each in a temporary directory of
// its own under its own file name, running up to `parallel` compilers at a
// time (0: one per core). The results are in the order of the jobs.
std::vector<SyntaxResult> GnatSyntaxCheck(const std::vector<SyntaxJob>& jobs, unsigned parallel = 0);

// The same with `gcc -c` and switches, such as {"-gnatc"} (syntax and
// semantics, beside the job's other files) and -I switches.
std::vector<SyntaxResult> GnatCheck(const std::vector<SyntaxJob>& jobs, const std::vector<std::string>& switches,
                                    unsigned parallel = 0);

}  // namespace testsupport

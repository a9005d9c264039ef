// Running a built program from a test, without a shell.
#pragma once

#include <string>
#include <vector>

namespace testsupport {

struct ProcessResult {
    int exitCode = -1;  // -1 when the program did not exit normally
    std::string out;
    std::string err;
};

// Runs program (a path, or a name looked up on PATH) with args, feeding input on its standard input, and collects
// what it writes on stdout and stderr.
ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args,
                         const std::string& input = {});

}  // namespace testsupport

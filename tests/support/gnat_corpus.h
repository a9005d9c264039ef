// The GNAT run-time library on this machine: real Ada code nobody here wrote,
// used as a corpus by the tests and benchmarks.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace testsupport {

struct SourceFile {
    std::filesystem::path path;
    std::string text;
};

// The adainclude directory of the installed GNAT, as gcc reports it; empty
// when gcc cannot tell.
std::filesystem::path GnatAdaincludeDir();

// Every .ads and .adb under the adainclude directory, sorted by name, with
// its bytes. Empty when GNAT is not installed.
const std::vector<SourceFile>& GnatRuntimeSources();

// Bytes of a file; throws std::runtime_error when it cannot be read.
std::string ReadFileBytes(const std::filesystem::path& path);

}  // namespace testsupport

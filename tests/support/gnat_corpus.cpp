/*
 * Asks gcc where its Ada run-time sources lie and loads them into memory for the tests. The
 * directory is searched and read on the first request, and later callers share the same vector. A
 * missing compiler or directory gives an empty list, but a source that cannot be opened throws.
 */
#include "tests/support/gnat_corpus.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "tests/support/run_process.h"

namespace testsupport {

std::filesystem::path GnatAdaincludeDir()
{
    std::string dir;
    try {
        const ProcessResult gcc = RunProcess("gcc", {"-print-file-name=adainclude"});
        if (gcc.exitCode == 0)
            dir = gcc.out;
    } catch (const std::runtime_error&) {
        return {};  // no gcc on PATH
    }
    // The line end gcc prints would otherwise count as part of the path, and is_directory would
    // fail.
    while (!dir.empty() && (dir.back() == '\n' || dir.back() == '\r'))
        dir.pop_back();
    // gcc echoes the bare name back when it has no such directory.
    if (dir.empty() || dir == "adainclude" || !std::filesystem::is_directory(dir))
        return {};
    return std::filesystem::canonical(dir);
}

std::string ReadFileBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path.string());
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

const std::vector<SourceFile>& GnatRuntimeSources()
{
    // Built once, on the first call; if the lambda throws, the next call tries again.
    static const std::vector<SourceFile> sources = [] {
        std::vector<SourceFile> files;
        const std::filesystem::path dir = GnatAdaincludeDir();
        if (dir.empty())
            return files;
        for (const auto& entry : std::filesystem::directory_iterator(dir)) {
            const auto ext = entry.path().extension();
            if (entry.is_regular_file() && (ext == ".ads" || ext == ".adb"))
                files.push_back({entry.path(), ReadFileBytes(entry.path())});
        }
        // directory_iterator promises no order, so sorting keeps runs comparable.
        std::sort(files.begin(), files.end(),
                  [](const SourceFile& a, const SourceFile& b) { return a.path < b.path; });
        return files;
    }();
    return sources;
}

}  // namespace testsupport

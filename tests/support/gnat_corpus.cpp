#include "gnat_corpus.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace testsupport {

std::filesystem::path GnatAdaincludeDir()
{
    std::FILE* pipe = ::popen("gcc -print-file-name=adainclude 2>/dev/null", "r");
    if (!pipe)
        return {};
    char line[4096] = {};
    const bool got = std::fgets(line, sizeof line, pipe) != nullptr;
    ::pclose(pipe);
    std::string dir = got ? line : "";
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
        std::sort(files.begin(), files.end(),
                  [](const SourceFile& a, const SourceFile& b) { return a.path < b.path; });
        return files;
    }();
    return sources;
}

}  // namespace testsupport

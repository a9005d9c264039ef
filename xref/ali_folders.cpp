#include "xref/ali_folders.h"

#include <sys/stat.h>

#include <algorithm>

#include "xref/ali_load.h"
#include "xref/source_locator.h"

namespace xref {
namespace {

std::string_view Trimmed(std::string_view line)
{
    const std::size_t first = line.find_first_not_of(" \t\r");
    if (first == std::string_view::npos)
        return {};
    const std::size_t last = line.find_last_not_of(" \t\r");
    return line.substr(first, last - first + 1);
}

void AddOnce(std::vector<std::string>& dirs, const std::string& dir)
{
    const std::string comparable = ComparablePath(dir);
    if (std::find(dirs.begin(), dirs.end(), comparable) == dirs.end())
        dirs.push_back(comparable);
}

}  // namespace

GnatPaths ReadGnatlsPaths(std::string_view output)
{
    GnatPaths paths;
    std::vector<std::string>* list = nullptr;
    while (!output.empty()) {
        const std::size_t end = output.find('\n');
        const std::string_view raw = output.substr(0, end);
        output.remove_prefix(end == std::string_view::npos ? output.size() : end + 1);
        const std::string_view line = Trimmed(raw);
        // The lists are indented under their headings; a line at the margin
        // ends a list.
        if (line == "Source Search Path:")
            list = &paths.sourceDirs;
        else if (line == "Object Search Path:")
            list = &paths.objectDirs;
        else if (line.empty() || raw.front() != ' ')
            list = nullptr;
        else if (list && line != "<Current_Directory>")
            list->emplace_back(line);
    }
    return paths;
}

AliSearch AliSearchFor(const std::string& sourceDir, const ProjectDirs& project, const GnatPaths& runtime)
{
    AliSearch search;
    for (const std::string& dir : project.objectDirs)
        AddOnce(search.aliDirs, dir);
    if (project.objectDirs.empty())
        AddOnce(search.aliDirs, sourceDir);
    for (const std::string& dir : runtime.objectDirs)
        AddOnce(search.aliDirs, dir);
    AddOnce(search.sourceDirs, sourceDir);
    for (const std::string& dir : project.sourceDirs)
        AddOnce(search.sourceDirs, dir);
    for (const std::string& dir : runtime.sourceDirs)
        AddOnce(search.sourceDirs, dir);
    return search;
}

bool IsRuntimeSource(std::string_view path, const GnatPaths& runtime)
{
    const std::string file = ComparablePath(path);
    return std::any_of(runtime.sourceDirs.begin(), runtime.sourceDirs.end(), [&](const std::string& dir) {
        const std::string folder = ComparablePath(dir);
        return file.size() > folder.size() && file.starts_with(folder) && file[folder.size()] == '/';
    });
}

AliSnapshot TakeAliSnapshot(const std::vector<std::string>& dirs)
{
    AliSnapshot snapshot;
    for (const std::string& dir : dirs) {
        for (std::string& path : AliFilesIn(dir)) {
            struct stat info {};
            if (::stat(path.c_str(), &info) != 0)
                continue;
            const std::int64_t ns = std::int64_t(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec;
            snapshot.push_back({std::move(path), ns, std::int64_t(info.st_size)});
        }
    }
    return snapshot;
}

std::vector<std::string> SnapshotPaths(const AliSnapshot& snapshot)
{
    std::vector<std::string> paths;
    paths.reserve(snapshot.size());
    for (const AliFileState& file : snapshot)
        paths.push_back(file.path);
    return paths;
}

}  // namespace xref

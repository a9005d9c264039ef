/*
 * Assembles the ordered folder lists in which ALI files and their sources are sought, and records
 * the state of the ALI files found there. AliSearchFor joins a project's folders with the
 * run-time's, which ReadGnatlsPaths takes from a gnatls listing. TakeAliSnapshot turns a list of
 * folders into comparable file states, and SnapshotPaths reduces those to plain paths.
 */
#include "xref/ali_folders.h"

#include <sys/stat.h>

#include <algorithm>

#include "gnat/project_listing.h"
#include "xref/ali_load.h"
#include "xref/source_locator.h"

namespace xref {
namespace {

// The first occurrence fixes a folder's place in the search order; a later spelling with the same
// comparable form is dropped.
void AddOnce(std::vector<std::string>& dirs, const std::string& dir)
{
    const std::string comparable = ComparablePath(dir);
    if (std::find(dirs.begin(), dirs.end(), comparable) == dirs.end())
        dirs.push_back(comparable);
}

}  // namespace

GnatPaths ReadGnatlsPaths(std::string_view output)
{
    gnat::ProjectFolders folders = gnat::FoldersOfListing(output);
    return {std::move(folders.sources), std::move(folders.objects)};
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
        // The slash test keeps a sibling out: with folder /x/inc, /x/inc/a.ads matches, but
        // /x/inc2/a.ads has '2' at that index. The size test comes first to keep the index in
        // range.
        return file.size() > folder.size() && file.starts_with(folder) && file[folder.size()] == '/';
    });
}

AliSnapshot TakeAliSnapshot(const std::vector<std::string>& dirs)
{
    AliSnapshot snapshot;
    for (const std::string& dir : dirs) {
        for (std::string& path : AliFilesIn(dir)) {
            struct stat info {};
            // A file that vanished since the listing is left out, as if removed earlier.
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

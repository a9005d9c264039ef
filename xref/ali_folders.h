// Where the ALI files of a source are, and when they need reading again.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace xref {

// The folders that "gnatls -v" lists for sources and for objects, without
// its "<Current_Directory>" entry: for the run-time library, the sources'
// adainclude and the objects' adalib, where its ALI files are.
struct GnatPaths {
    std::vector<std::string> sourceDirs;
    std::vector<std::string> objectDirs;
    bool operator==(const GnatPaths&) const = default;
};

// Reads the "Source Search Path:" and "Object Search Path:" lists of the
// output of "gnatls -v"; any other line, and a list that is missing, give
// nothing.
GnatPaths ReadGnatlsPaths(std::string_view output);

// Where to look for ALI files and the sources they name, in that order.
struct AliSearch {
    std::vector<std::string> aliDirs;
    std::vector<std::string> sourceDirs;
    bool operator==(const AliSearch&) const = default;
};

// The folders of an open project as its tools list them; empty for none.
struct ProjectDirs {
    std::vector<std::string> objectDirs;
    std::vector<std::string> sourceDirs;
};

// The search for the program of a source in sourceDir: the object folders
// of an open project when there are any, else sourceDir itself (gnatmake
// writes the ALI files beside the sources of a single-folder program), then
// the run-time library's object folders. Its sources are looked up in
// sourceDir, then the project's source folders, then the run-time's source
// folders. No folder comes twice.
AliSearch AliSearchFor(const std::string& sourceDir, const ProjectDirs& project, const GnatPaths& runtime);

// Whether path lies in one of the run-time library's source folders, whose
// files are opened read-only.
bool IsRuntimeSource(std::string_view path, const GnatPaths& runtime);

// The ALI files of some folders as they were on disk: a changed, added or
// removed one makes the snapshot differ.
struct AliFileState {
    std::string path;
    std::int64_t modifiedNs = 0;
    std::int64_t size = 0;
    bool operator==(const AliFileState&) const = default;
};
using AliSnapshot = std::vector<AliFileState>;

// The ALI files of dirs (AliFilesIn) with their times and sizes.
AliSnapshot TakeAliSnapshot(const std::vector<std::string>& dirs);

// The paths of a snapshot's files.
std::vector<std::string> SnapshotPaths(const AliSnapshot& snapshot);

}  // namespace xref

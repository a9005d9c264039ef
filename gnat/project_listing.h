// What the GNAT project tools print about a project, read back: the folders
// of `gprls -v` and the build products of `gprclean -n`.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace gnat {

// The folders a project's sources and objects are looked up in, in the
// order `gprls -v` lists them (the project's own first, then the run-time
// library's), without the trailing "/"; `gnatls -v` lists the run-time's
// alone the same way. The current directory, "<Current_Directory>", names
// no folder of its own. gprls answers only once the
// project's object folder exists, as a build with -p makes it.
struct ProjectFolders {
    std::vector<std::string> sources;
    std::vector<std::string> objects;

    bool operator==(const ProjectFolders&) const = default;
};

ProjectFolders FoldersOfListing(std::string_view gprlsVerbose);

// A main's executable as `gprclean -n` names it: the unit of the main, in
// lower case as its binder files spell it, and the executable's full path.
struct MainExecutable {
    std::string unit;
    std::string path;

    bool operator==(const MainExecutable&) const = default;
};

// The executables among the files `gprclean -n` would remove. It lists each
// main's executable just before the binder files "b__UNIT.*" of that main,
// whatever the executable is called (Exec_Dir, Executable, a suffix); a
// main not built yet has no executable to list, and is left out.
std::vector<MainExecutable> ExecutablesOfListing(std::string_view gprcleanDryRun);

}  // namespace gnat

// The build plans of a GNAT project and of an Alire crate, beside the
// single-file plan: gprbuild on the project file, or alr build for a
// crate, in the project's folder, with full paths in the compiler's
// messages (-gnatef). What the project's own tools know (its source
// folders, its mains' executables) is asked of them by the caller and
// given here as plain values.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gnat/build_plan.h"
#include "gnat/project_listing.h"
#include "gnat/project_location.h"

namespace gnat {

struct ProjectBuild {
    ProjectLocation location;
    std::string projectFile;  // the ".gpr" the project tools are given; a crate's own
    ProjectFolders folders;   // as gprls lists them; empty while it cannot say
};

// The project file the tools are given for location: the ".gpr" itself,
// or for a crate the one ".gpr" in its folder (of several, the one named
// after the folder, as alr init makes it; else the first by name).
std::string ProjectFileOf(const ProjectLocation& location);

// A project tool's command line (gprls, gprclean, gprbuild ...) for
// project: as it is for a GNAT project, run through "alr -n exec --" for
// a crate, so that the crate's dependencies are found.
std::vector<std::string> ProjectToolCommand(const ProjectBuild& project, std::vector<std::string> tool);

// Build and Rebuild make the whole project (-f for Rebuild, every core
// with -j0, missing object and exec folders made with -p); Compile
// compiles sourcePath alone with the project's switches (-gnatc for a
// specification), or, for a file outside the project's source folders,
// follows the single-file plan. A project plan names no program: the
// executable is asked of gprclean once the build is over. The products
// the rebuild guard may remove are those in the project's own object
// folders (the run-time library's "adalib" left out), their sources in
// its source folders: both as far as the folders are known.
PlanResult ProjectPlan(BuildCommand command, const ProjectBuild& project, std::string_view sourcePath,
                       adatools::UnitKind unit, const CompilerOptions& options);

// The main that Run Program starts: the one built from activeFile when it
// is one of the mains, else the first; nothing when there is none.
std::optional<MainExecutable> MainToRun(const std::vector<MainExecutable>& executables, std::string_view activeFile);

// The file a message names that is not found where it was read: the file
// of that name in the first of folders that holds it, else path as it is.
std::string FindInFolders(const std::string& path, const std::vector<std::string>& folders,
                          const std::function<bool(const std::string&)>& exists);

// What the user is told when tool cannot be found on PATH: for a project
// tool, its name and the Debian package that brings it.
std::string ToolNotFoundMessage(std::string_view tool);

}  // namespace gnat

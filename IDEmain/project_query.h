// Questions put to a GNAT project's own tools (gprls, gprclean) about the
// open project: its source folders and its mains' executables. Each runs
// the tool with no shell in the project's folder and waits for its answer,
// which these tools give in a fraction of a second; one that has not
// answered in 10 seconds is ended and counts as no answer.
#pragma once

#include <optional>
#include <vector>

#include "gnat/project_listing.h"
#include "gnat/project_plan.h"

namespace idemain {

// The folders of `gprls -v`; empty while the project's object folder is
// not made yet (gprls then refuses the project) or the tool is missing.
gnat::ProjectFolders AskProjectFolders(const gnat::ProjectBuild& project);

// The executables of `gprclean -n`, of the mains built so far; nothing
// when gprclean could not be run or refused the project.
std::optional<std::vector<gnat::MainExecutable>> AskMainExecutables(const gnat::ProjectBuild& project);

}  // namespace idemain

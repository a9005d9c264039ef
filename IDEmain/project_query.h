// Questions put to a GNAT project's own tools (gprls, gprclean) about the
// open project: its source folders and its mains' executables. Each runs
// the tool with no shell in the project's folder. The asking forms return
// at once and give the answer to done from the event loop, as the tool
// ends; the waiting forms are for answers needed before a command can go
// on (which folder a file is in). A tool that has not answered in 10
// seconds is ended and counts as no answer, as does one that is missing
// or refuses the project.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "gnat/project_listing.h"
#include "gnat/project_plan.h"

class QObject;

namespace idemain {

using Executables = std::vector<gnat::MainExecutable>;

// The folders of `gprls -v`; empty while the project's object folder is
// not made yet (gprls then refuses the project).
gnat::ProjectFolders WaitForProjectFolders(const gnat::ProjectBuild& project);

// The executables of `gprclean -n`, of the mains built so far; nothing
// when gprclean gave no answer.
void AskMainExecutables(QObject& owner, const gnat::ProjectBuild& project,
                        std::function<void(std::optional<Executables>)> done);

}  // namespace idemain

// How a build command is carried out: which tool runs with which
// arguments, where, which folders its products and messages are in, and
// which program a run then starts. A plan is a plain value made before
// anything runs; the window runs it and knows no tool by name.
#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "adatools/unit_filename.h"
#include "gnat/compile_flags.h"

namespace gnat {

enum class BuildCommand {
    Compile,  // Compile File: the one source
    Build,    // Build Program (and the build that Run Program may need)
    Rebuild,  // Full Rebuild: every unit again
};

// Which tool's progress lines the Error messages window leaves out.
enum class OutputFilter {
    Gnatmake,  // gnatmake's (gcc, gnatbind, gnatlink, "up to date")
    Project,   // gprbuild's and alr's as well
};

struct BuildPlan {
    std::vector<std::string> command;        // the tool, looked up on PATH, then its arguments
    std::string workingDir;                  // ends in "/"
    std::vector<std::string> productDirs;    // where the rebuild guard may remove stale products
    std::vector<std::string> messageDirs;    // where a file named by a message is looked up, in order
    std::string program;                     // what Run Program starts; empty for a compile
    OutputFilter filter = OutputFilter::Gnatmake;
    std::vector<std::string> sourceDirs = {};  // where productDirs' sources are; empty: beside them
    bool operator==(const BuildPlan&) const = default;
};

// Why a command cannot be carried out for this source; message is the text
// the user is shown, and nothing runs.
struct PlanRefusal {
    std::string message;
    bool operator==(const PlanRefusal&) const = default;
};

using PlanResult = std::variant<BuildPlan, PlanRefusal>;

// The plan for one source file built on its own with gnatmake, in the
// file's folder, products and program beside it. sourcePath is a full file
// name; unit is what its text declares (UnitKind::None when that is not
// known, which lets the tool decide). Build and Rebuild refuse a file that
// is no body, and a body that is not a subprogram's.
PlanResult SingleFilePlan(BuildCommand command, std::string_view sourcePath, adatools::UnitKind unit,
                          const CompilerOptions& options);

}  // namespace gnat

#include "gnat/build_plan.h"

#include "gnat/source_path.h"
#include "gnat/tool_command.h"

namespace gnat {
namespace {

const char kOnlyBodies[] = "Only body units (.adb files) can be built as programs";

// The words of the unit kinds that cannot be a main program.
const char* NotAMain(adatools::UnitKind unit)
{
    switch (unit) {
    case adatools::UnitKind::PackageBody:
        return "a package body";
    case adatools::UnitKind::Declaration:
        return "a specification";
    case adatools::UnitKind::Generic:
        return "a generic unit";
    case adatools::UnitKind::Subunit:
        return "a subunit";
    case adatools::UnitKind::None:
    case adatools::UnitKind::Subprogram:
        break;
    }
    return nullptr;
}

// gnatmake's words before the switch text, each ending in a blank. A
// specification is checked only (-gnatc): GNAT generates no code for a
// package specification that needs a body and fails on it with "cannot
// generate code"; a check also finds every error of one that does not.
std::string_view GnatmakeTool(BuildCommand command, std::string_view fileName)
{
    switch (command) {
    case BuildCommand::Compile:
        return IsSpecFileName(fileName) ? "gnatmake -c -gnatc " : "gnatmake -c ";
    case BuildCommand::Build:
        return "gnatmake ";
    case BuildCommand::Rebuild:
        return "gnatmake -f ";
    }
    return {};
}

}  // namespace

PlanResult SingleFilePlan(BuildCommand command, std::string_view sourcePath, adatools::UnitKind unit,
                          const CompilerOptions& options)
{
    const std::string fileName = FilePart(sourcePath);
    const bool makesProgram = command != BuildCommand::Compile;
    if (makesProgram && !IsBodyFileName(sourcePath))
        return PlanRefusal{kOnlyBodies};
    if (const char* kind = makesProgram ? NotAMain(unit) : nullptr)
        return PlanRefusal{fileName + " is " + kind + ": only a main subprogram can be built as a program"};
    const std::string dir = DirectoryPart(sourcePath);
    BuildPlan plan;
    plan.command = ToolArguments(std::string(GnatmakeTool(command, fileName)) + CompileFlags(options),
                                 FileArgument(fileName));
    plan.workingDir = dir;
    plan.productDirs = {dir};
    plan.messageDirs = {dir};
    if (makesProgram)
        plan.program = ProgramPath(sourcePath);
    return plan;
}

}  // namespace gnat

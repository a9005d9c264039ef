/*
 * Turns a build command and what is known of a project into a command line and the folders that go
 * with it. ProjectPlan hands a file outside the project to SingleFilePlan and otherwise fills the
 * plan from BuildArguments or CompileArguments. ProjectFileOf comes earlier, as its result is the
 * projectFile those commands name, and MainToRun later, once the executables have been listed.
 * Folders are held without a trailing slash in ProjectFolders but with one in the plan, so
 * WithSlash is applied on the way.
 */
#include "gnat/project_plan.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "gnat/source_path.h"

namespace gnat {
namespace {

namespace fs = std::filesystem;

std::string WithSlash(const fs::path& folder)
{
    std::string text = folder.string();
    if (text.empty() || text.back() != '/')
        text += '/';
    return text;
}

std::string WithoutSlash(std::string text)
{
    while (text.size() > 1 && text.back() == '/')
        text.pop_back();
    return text;
}

// A file is among the project's sources when its folder is one of the
// source folders; while gprls cannot list them, gprbuild is left to say.
bool IsProjectSource(const ProjectBuild& project, std::string_view sourcePath)
{
    const std::vector<std::string>& sources = project.folders.sources;
    if (sources.empty())
        return true;
    // Both sides must be spelled alike to compare equal: the listing's folders have lost their
    // trailing slashes, so "/p/src/../lib/" is reduced to "/p/lib" here. Links are not resolved.
    const std::string folder = WithoutSlash(fs::path(DirectoryPart(sourcePath)).lexically_normal().string());
    return std::find(sources.begin(), sources.end(), folder) != sources.end();
}

// The GNAT run-time's own objects, which gprls lists after the project's.
bool IsRunTimeLibrary(const std::string& folder) { return fs::path(folder).filename() == "adalib"; }

std::vector<std::string> BuildArguments(BuildCommand command, const ProjectBuild& project)
{
    const bool rebuild = command == BuildCommand::Rebuild;
    if (project.location.kind == ProjectKind::AlireCrate) {
        // The first "-n" keeps alr from asking questions, and what follows "--" is passed on to
        // gprbuild. No project file is named, since alr finds the crate from the folder it runs
        // in.
        std::vector<std::string> words = {"alr", "-n", "build", "--"};
        if (rebuild)
            words.push_back("-f");
        words.insert(words.end(), {"-cargs:ada", "-gnatef"});
        return words;
    }
    std::vector<std::string> words = {"gprbuild", "-P", project.projectFile, "-p", "-j0"};
    // This has to come before "-cargs:Ada": the words after that switch go to the Ada compiler,
    // not to gprbuild.
    if (rebuild)
        words.push_back("-f");
    words.insert(words.end(), {"-cargs:Ada", "-gnatef"});
    return words;
}

std::vector<std::string> CompileArguments(const ProjectBuild& project, std::string_view sourcePath)
{
    // "-c" stops after compiling, "-u" limits the work to the named file, and "-f" compiles it
    // even when its object is up to date, so its messages appear again.
    std::vector<std::string> words = {"gprbuild", "-P", project.projectFile, "-p", "-c", "-u", "-f",
                                      FileArgument(sourcePath), "-cargs:Ada", "-gnatef"};
    // Added at the end, behind "-cargs:Ada", so that it reaches the compiler, which then checks
    // the specification without generating code.
    if (IsSpecFileName(sourcePath))
        words.push_back("-gnatc");
    return ProjectToolCommand(project, std::move(words));
}

std::vector<fs::path> GprFilesIn(const fs::path& folder)
{
    std::vector<fs::path> files;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error))
        if (entry.path().extension() == ".gpr" && entry.is_regular_file(error))
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace

std::string ProjectFileOf(const ProjectLocation& location)
{
    if (location.kind == ProjectKind::GnatProject)
        return location.file.string();
    const std::vector<fs::path> files = GprFilesIn(location.folder);
    // For a crate in "/w/hello" this is "/w/hello/hello.gpr".
    const fs::path named = location.folder / (location.folder.filename().string() + ".gpr");
    if (std::find(files.begin(), files.end(), named) != files.end())
        return named.string();
    // With no project file in the folder, the expected name is returned although no such file was
    // found, so a tool given it has a name to report.
    return files.empty() ? named.string() : files.front().string();
}

std::vector<std::string> ProjectToolCommand(const ProjectBuild& project, std::vector<std::string> tool)
{
    // The words go in front of the tool: "gprls -v" becomes "alr -n exec -- gprls -v".
    if (project.location.kind == ProjectKind::AlireCrate)
        tool.insert(tool.begin(), {"alr", "-n", "exec", "--"});
    return tool;
}

PlanResult ProjectPlan(BuildCommand command, const ProjectBuild& project, std::string_view sourcePath,
                       adatools::UnitKind unit, const CompilerOptions& options)
{
    const bool compile = command == BuildCommand::Compile;
    // Only Compile looks at sourcePath here; for the other commands the plan does not depend on
    // the active file.
    if (compile && !IsProjectSource(project, sourcePath))
        return SingleFilePlan(command, sourcePath, unit, options);
    BuildPlan plan;
    plan.command = compile ? CompileArguments(project, sourcePath) : BuildArguments(command, project);
    plan.filter = OutputFilter::Project;
    plan.workingDir = WithSlash(project.location.folder);
    // The working folder comes first, ahead of the source folders, and is not added to sourceDirs.
    plan.messageDirs = {plan.workingDir};
    for (const std::string& folder : project.folders.sources) {
        plan.messageDirs.push_back(WithSlash(folder));
        plan.sourceDirs.push_back(WithSlash(folder));
    }
    for (const std::string& folder : project.folders.objects) {
        // The test looks at the last part of the path, which would be empty after a trailing
        // slash; the listing has already removed it.
        if (!IsRunTimeLibrary(folder))
            plan.productDirs.push_back(WithSlash(folder));
    }
    return plan;
}

std::optional<MainExecutable> MainToRun(const std::vector<MainExecutable>& executables, std::string_view activeFile)
{
    if (executables.empty())
        return std::nullopt;
    // "/p/src/Main.adb" gives "main", to match the lower-case unit names taken from the binder
    // files.
    std::string unit = fs::path(FilePart(activeFile)).stem().string();
    std::transform(unit.begin(), unit.end(), unit.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    const bool body = IsBodyFileName(activeFile);
    // A specification never matches, even if its name is that of a main; like any other file
    // without a match, it falls through to the first executable.
    for (const MainExecutable& executable : executables)
        if (body && executable.unit == unit)
            return executable;
    return executables.front();
}

std::string FindInFolders(const std::string& path, const std::vector<std::string>& folders,
                          const std::function<bool(const std::string&)>& exists)
{
    // The path as given wins over the folders. Otherwise "src/a.adb" is tried as "/p/lib/a.adb",
    // then "/p/src/a.adb", for the folders "/p/lib" and "/p/src", and the first hit is taken.
    if (exists(path))
        return path;
    const std::string name = FilePart(path);
    for (const std::string& folder : folders) {
        const std::string candidate = WithSlash(folder) + name;
        if (exists(candidate))
            return candidate;
    }
    return path;
}

std::string ToolNotFoundMessage(std::string_view tool)
{
    if (tool == "gprbuild")
        return "gprbuild not found: install the package gprbuild (apt-get install gprbuild)";
    if (tool == "alr")
        return "alr not found: install the package alire (apt-get install alire)";
    return "Compiler not found";
}

}  // namespace gnat

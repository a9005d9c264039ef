/*
 * Sorts a path into a found project, a choice between several, or a message saying why there is
 * none. FindProject sends a folder to FindInFolder and checks a file's name and type itself; both
 * end in LocationOf, which makes the path absolute and derives the kind and folder from it.
 */
#include "gnat/project_location.h"

#include <algorithm>
#include <cctype>
#include <system_error>

namespace gnat {
namespace {

namespace fs = std::filesystem;

constexpr const char* kCrateManifest = "alire.toml";

bool HasGprExtension(const fs::path& name)
{
    std::string extension = name.extension().string();
    // Lower case lets "DEMO.GPR" match. The unsigned char matters because tolower is undefined for
    // negative values, which a plain char can hold.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".gpr";
}

bool IsRegularFile(const fs::path& path)
{
    std::error_code error;
    return fs::is_regular_file(path, error);
}

ProjectLocation LocationOf(const fs::path& file)
{
    // Normalizing works on the text alone and does not follow links: "/w/./demo.gpr" becomes
    // "/w/demo.gpr", whose parent path is "/w".
    const fs::path absolute = fs::absolute(file).lexically_normal();
    const ProjectKind kind = absolute.filename() == kCrateManifest ? ProjectKind::AlireCrate : ProjectKind::GnatProject;
    return {kind, absolute, absolute.parent_path()};
}

std::vector<fs::path> GprFilesIn(const fs::path& folder)
{
    std::vector<fs::path> files;
    std::error_code error;
    // A folder that cannot be opened gives an end iterator, so it looks the same as one without
    // project files.
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error))
        if (HasGprExtension(entry.path().filename()) && IsRegularFile(entry.path()))
            files.push_back(fs::absolute(entry.path()).lexically_normal());
    // Directory order is unspecified; sorting keeps the choice list the same from one call to the
    // next.
    std::sort(files.begin(), files.end());
    return files;
}

ProjectLookup FindInFolder(const fs::path& folder)
{
    if (IsRegularFile(folder / kCrateManifest))
        return LocationOf(folder / kCrateManifest);
    std::vector<fs::path> files = GprFilesIn(folder);
    if (files.size() == 1)
        return LocationOf(files.front());
    if (files.size() > 1)
        return ProjectChoice{std::move(files)};
    return ProjectNotFound{"No GNAT project or Alire crate in " + folder.string()};
}

}  // namespace

std::string ProjectTitle(const ProjectLocation& location)
{
    if (location.kind == ProjectKind::AlireCrate)
        return (location.folder.filename() / location.file.filename()).string();
    return location.file.filename().string();
}

bool IsProjectFileName(const fs::path& name)
{
    // Unlike the extension, the manifest's name is compared with its letter case.
    return HasGprExtension(name) || name.filename() == kCrateManifest;
}

ProjectLookup FindProject(const fs::path& path)
{
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (fs::is_directory(status))
        return FindInFolder(path);
    // A missing path arrives here as a status, not an exception, since status was given an error
    // code.
    if (!fs::exists(status))
        return ProjectNotFound{"Cannot find project " + path.string()};
    if (!fs::is_regular_file(status) || !IsProjectFileName(path))
        return ProjectNotFound{path.string() + " is not a GNAT project file (.gpr) or an Alire crate (alire.toml)"};
    return LocationOf(path);
}

}  // namespace gnat

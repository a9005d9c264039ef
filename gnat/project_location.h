// Where a GNAT project or an Alire crate is, from what a person names: a
// project file, a crate's manifest, or the folder that holds one of them.
#pragma once

#include <filesystem>
#include <string>
#include <variant>
#include <vector>

namespace gnat {

enum class ProjectKind { GnatProject, AlireCrate };

// A project that was found: its file (the ".gpr", or the crate's
// "alire.toml") and the folder its tools run in.
struct ProjectLocation {
    ProjectKind kind = ProjectKind::GnatProject;
    std::filesystem::path file;
    std::filesystem::path folder;

    bool operator==(const ProjectLocation&) const = default;
};

// A folder with more than one project file: the person chooses one.
struct ProjectChoice {
    std::vector<std::filesystem::path> files;  // sorted by name

    bool operator==(const ProjectChoice&) const = default;
};

// Nothing to open, and the sentence that says why.
struct ProjectNotFound {
    std::string message;

    bool operator==(const ProjectNotFound&) const = default;
};

using ProjectLookup = std::variant<ProjectLocation, ProjectChoice, ProjectNotFound>;

// How the caption names the project: the ".gpr" file's name, or for a
// crate its folder's name and "/alire.toml".
std::string ProjectTitle(const ProjectLocation& location);

// True when name is one a project can be opened by: a ".gpr" file (any
// letter case) or "alire.toml".
bool IsProjectFileName(const std::filesystem::path& name);

// The project path names. A folder that holds "alire.toml" is a crate even
// when its ".gpr" files lie beside it, since Alire builds it; otherwise its
// one ".gpr" file is the project, and several are a choice. Paths are made
// absolute, so the tools can run in any folder.
ProjectLookup FindProject(const std::filesystem::path& path);

}  // namespace gnat

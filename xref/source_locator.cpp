/*
 * Turns source names into absolute paths by probing the disk, and brings each result into one
 * comparable form.
 */
#include "xref/source_locator.h"

#include <filesystem>
#include <system_error>

namespace xref {
namespace {

namespace fs = std::filesystem;

// The error_code overload keeps a failed query from throwing.
bool Exists(const fs::path& path)
{
    std::error_code error;
    return fs::exists(path, error);
}

}  // namespace

std::string ComparablePath(std::string_view path)
{
    std::error_code error;
    fs::path absolute = fs::absolute(fs::path(path), error);
    if (error)
        absolute = fs::path(path);
    // If resolving fails, the path is still normalised by its text alone, so links in it stay
    // unresolved.
    const fs::path resolved = fs::weakly_canonical(absolute, error);
    std::string comparable = (error ? absolute.lexically_normal() : resolved).string();
    // A folder is one path with or without its final "/".
    if (comparable.size() > 1 && comparable.ends_with('/'))
        comparable.pop_back();
    return comparable;
}

std::string LocateSource(std::string_view name, const std::string& aliDir, const std::vector<std::string>& sourceDirs)
{
    const fs::path file(name);
    if (file.is_absolute())
        return ComparablePath(name);
    const fs::path beside = fs::path(aliDir) / file;
    // The source folders are searched only when nothing lies beside the ALI file, and the first
    // match ends the search.
    if (!Exists(beside)) {
        for (const std::string& dir : sourceDirs) {
            const fs::path candidate = fs::path(dir) / file;
            if (Exists(candidate))
                return ComparablePath(candidate.string());
        }
    }
    return ComparablePath(beside.string());
}

}  // namespace xref

/*
 * Reads folders and executables out of the text that two project tools print. Both entry points
 * split the text with LinesOf, whose views point into the caller's text, and copy what they keep
 * into strings, so the results outlive that text. FoldersOfListing looks for a section by its
 * heading, while ExecutablesOfListing relies on the order of neighbouring lines.
 */
#include "gnat/project_listing.h"

#include <array>
#include <algorithm>

namespace gnat {
namespace {

constexpr std::string_view kBinderPrefix = "b__";

std::vector<std::string_view> LinesOf(std::string_view text)
{
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.push_back(line);
        // The line end is consumed together with its line, so "a\n" gives one line and no empty
        // one after it. Without a line end, find returned npos and the rest of the text was the
        // last line.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
    return lines;
}

std::string_view Trimmed(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::string WithoutTrailingSlashes(std::string_view folder)
{
    // The size test keeps the root folder "/" from becoming an empty string.
    while (folder.size() > 1 && folder.back() == '/')
        folder.remove_suffix(1);
    return std::string(folder);
}

// The folder lines of the section headed by title: indented lines up to the
// first line that is not.
std::vector<std::string> SectionFolders(const std::vector<std::string_view>& lines, std::string_view title)
{
    std::vector<std::string> folders;
    auto line = std::find(lines.begin(), lines.end(), title);
    if (line == lines.end())
        return folders;
    // The heading has to match a whole line exactly. A blank line, a line that does not begin with
    // a space, or the end of the text closes the section.
    for (++line; line != lines.end() && line->starts_with(' ') && !Trimmed(*line).empty(); ++line)
        if (Trimmed(*line) != "<Current_Directory>")
            folders.push_back(WithoutTrailingSlashes(Trimmed(*line)));
    return folders;
}

std::string_view FileNameOf(std::string_view path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// The products gprclean lists beside an executable that are never one.
bool IsObjectProduct(std::string_view fileName)
{
    static constexpr std::array<std::string_view, 11> kExtensions = {
        ".o", ".ali", ".stdout", ".stderr", ".bexch", ".d", ".ci", ".su", ".lexch", ".cswi", ".ads"};
    // Binder files count as products too. In a run such as "b__main.ali", "b__main.o", the second
    // line therefore does not take the first for an executable, and a main is listed once.
    return fileName.starts_with(kBinderPrefix) ||
           std::any_of(kExtensions.begin(), kExtensions.end(),
                       [fileName](std::string_view extension) { return fileName.ends_with(extension); });
}

// The unit of a binder file name "b__UNIT.ext".
std::string_view BinderUnit(std::string_view fileName)
{
    // The caller must have checked the prefix, as its length is removed unseen. "b__main.adb"
    // gives "main".
    fileName.remove_prefix(kBinderPrefix.size());
    return fileName.substr(0, fileName.find('.'));
}

}  // namespace

ProjectFolders FoldersOfListing(std::string_view gprlsVerbose)
{
    const std::vector<std::string_view> lines = LinesOf(gprlsVerbose);
    return {SectionFolders(lines, "Source Search Path:"), SectionFolders(lines, "Object Search Path:")};
}

std::vector<MainExecutable> ExecutablesOfListing(std::string_view gprcleanDryRun)
{
    std::vector<MainExecutable> executables;
    std::string_view previous;
    for (std::string_view line : LinesOf(gprcleanDryRun)) {
        line = Trimmed(line);
        const std::string_view fileName = FileNameOf(line);
        // The lines "/p/bin/demo" and "/p/obj/b__main.ali" in a row give the unit "main" with the
        // path "/p/bin/demo". If the line before the binder file is an object product, or there is
        // none, nothing is added.
        if (fileName.starts_with(kBinderPrefix) && !previous.empty() && !IsObjectProduct(FileNameOf(previous)))
            executables.push_back({std::string(BinderUnit(fileName)), std::string(previous)});
        previous = line;
    }
    return executables;
}

}  // namespace gnat

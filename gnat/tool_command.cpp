#include "gnat/tool_command.h"

#include <algorithm>

namespace gnat {

std::vector<std::string> ToolArguments(std::string_view command, std::string_view fileName)
{
    std::vector<std::string> words;
    std::size_t start = command.find_first_not_of(' ');
    while (start != std::string_view::npos) {
        const std::size_t end = command.find(' ', start);
        words.emplace_back(command.substr(start, end == std::string_view::npos ? end : end - start));
        start = command.find_first_not_of(' ', end == std::string_view::npos ? command.size() : end);
    }
    words.emplace_back(fileName);
    return words;
}

std::string DirectoryPart(std::string_view path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash + 1));
}

std::string FilePart(std::string_view path)
{
    const std::size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

namespace {

// The part of fileName from its last "." on, when no "/" follows that ".",
// in lower case; empty when there is none.
std::string LowerExtension(std::string_view fileName)
{
    const std::size_t dot = fileName.rfind('.');
    if (dot == std::string_view::npos || fileName.find('/', dot) != std::string_view::npos)
        return {};
    std::string extension(fileName.substr(dot));
    // Only the ASCII letters change case, as everywhere in the Ada tools.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; });
    return extension;
}

}  // namespace

bool IsBodyFileName(std::string_view fileName) { return LowerExtension(fileName) == ".adb"; }

std::string_view CompileFileTool(std::string_view fileName)
{
    return LowerExtension(fileName) == ".ads" ? "gnatmake -c -gnatc " : "gnatmake -c ";
}

}  // namespace gnat

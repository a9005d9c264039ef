#include "gnat/source_path.h"

#include <algorithm>

namespace gnat {
namespace {

// The position of the "." that begins the extension of the last name in
// path, when no "/" follows it; npos when there is none.
std::size_t ExtensionDot(std::string_view path)
{
    const std::size_t dot = path.rfind('.');
    if (dot == std::string_view::npos || path.find('/', dot) != std::string_view::npos)
        return std::string_view::npos;
    return dot;
}

// The extension of fileName, from its dot on, in lower case; empty when it
// has none.
std::string LowerExtension(std::string_view fileName)
{
    const std::size_t dot = ExtensionDot(fileName);
    if (dot == std::string_view::npos)
        return {};
    std::string extension(fileName.substr(dot));
    // Only the ASCII letters change case, as everywhere in the Ada tools.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; });
    return extension;
}

std::string NoSwitch(std::string_view name)
{
    return name.starts_with('-') ? "./" + std::string(name) : std::string(name);
}

}  // namespace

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

bool IsBodyFileName(std::string_view fileName) { return LowerExtension(fileName) == ".adb"; }

bool IsSpecFileName(std::string_view fileName) { return LowerExtension(fileName) == ".ads"; }

std::string ProgramPath(std::string_view path)
{
    const std::size_t dot = ExtensionDot(path);
    const std::size_t slash = path.rfind('/');
    const std::size_t nameStart = slash == std::string_view::npos ? 0 : slash + 1;
    if (dot == std::string_view::npos || dot == nameStart)
        return {};
    return NoSwitch(path.substr(0, dot));
}

std::string FileArgument(std::string_view fileName) { return NoSwitch(fileName); }

}  // namespace gnat

/*
 * Scans the ALI text line by line and keeps the first word after each leading "D ", in file order,
 * repeats included.
 */
#include "gnat/ali_dependencies.h"

#include "gnat/output_filter.h"

namespace gnat {

std::vector<std::string> AliDependencies(std::string_view aliText)
{
    std::vector<std::string> names;
    std::size_t start = 0;
    for (std::string_view line; NextLine(aliText, start, line);) {
        if (!line.starts_with("D "))
            continue;
        const std::size_t nameStart = line.find_first_not_of(" \t", 2);
        if (nameStart == std::string_view::npos)
            continue;
        // Without a following blank the count is huge, and substr stops at the line's end.
        names.emplace_back(line.substr(nameStart, line.find_first_of(" \t", nameStart) - nameStart));
    }
    return names;
}

}  // namespace gnat

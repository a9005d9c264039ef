/*
 * Tells progress lines of a project build from lines worth showing, by the text of one line at a
 * time and with no memory of earlier ones. IsProjectProgressLine has the signature KeptOutputLines
 * takes as its test, and adds its own patterns to those of IsProgressLine.
 */
#include "gnat/project_output.h"

#include <algorithm>
#include <array>

#include "gnat/output_filter.h"

namespace gnat {
namespace {

bool IsPhaseTitle(std::string_view line)
{
    static constexpr std::array<std::string_view, 5> kPhases = {"Setup", "Compile", "Bind", "Link",
                                                                "Build Libraries"};
    // The whole line must be equal, so a longer line that merely begins with "Link" does not
    // match.
    return std::find(kPhases.begin(), kPhases.end(), line) != kPhases.end();
}

// "   [tag]   what": an indented step; the tag is one word.
bool IsBracketedStep(std::string_view line)
{
    const std::size_t open = line.find_first_not_of(' ');
    // A bracket in the first column is not a step: the line must be indented with spaces.
    if (open == 0 || open == std::string_view::npos || line[open] != '[')
        return false;
    const std::size_t close = line.find(']', open);
    // In "   [Ada]  main.adb" open is 3 and close is 7, and "[Ada" has no space, so it is a step.
    // "[]" and "[two words]" are not.
    return close != std::string_view::npos && close > open + 1 &&
           line.substr(open, close - open).find(' ') == std::string_view::npos;
}

bool StartsWithAny(std::string_view line, std::initializer_list<std::string_view> starts)
{
    return std::any_of(starts.begin(), starts.end(), [line](std::string_view start) { return line.starts_with(start); });
}

}  // namespace

bool IsProjectProgressLine(std::string_view line)
{
    // The last test holds for an empty line as well as one of spaces only, since both give npos.
    return IsProgressLine(line) || IsPhaseTitle(line) || IsBracketedStep(line) ||
           StartsWithAny(line, {"Build finished successfully in ", "Note: ", "\u24D8 ", "Success: ",
                                "Warning: Not configuring the community index"}) ||
           line == "Nothing to update." || line.find_first_not_of(' ') == std::string_view::npos;
}

}  // namespace gnat

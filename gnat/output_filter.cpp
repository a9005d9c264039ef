#include "gnat/output_filter.h"

#include <array>

namespace gnat {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// word without a version suffix: "-" followed by digits and dots, starting
// with a digit ("gcc-12" gives "gcc").
std::string_view WithoutVersion(std::string_view word)
{
    const std::size_t dash = word.rfind('-');
    if (dash == std::string_view::npos || dash + 1 >= word.size() || !IsDigit(word[dash + 1]))
        return word;
    for (std::size_t i = dash + 1; i < word.size(); ++i) {
        if (!IsDigit(word[i]) && word[i] != '.')
            return word;
    }
    return word.substr(0, dash);
}

// True when word names tool, alone or after a target prefix ending in "-".
bool NamesTool(std::string_view word, std::string_view tool)
{
    if (word == tool)
        return true;
    return word.size() > tool.size() && word.ends_with(tool) && word[word.size() - tool.size() - 1] == '-';
}

}  // namespace

bool IsProgressLine(std::string_view line)
{
    if (line.find("up to date") != std::string_view::npos)
        return true;
    const std::size_t blank = line.find(' ');
    if (blank == std::string_view::npos)
        return false;
    const std::string_view word = WithoutVersion(line.substr(0, blank));
    constexpr std::array<std::string_view, 3> tools = {"gcc", "gnatbind", "gnatlink"};
    for (std::string_view tool : tools) {
        if (NamesTool(word, tool))
            return true;
    }
    return false;
}

std::vector<std::string> SplitLines(std::string_view text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            lines.emplace_back(text.substr(start));
            break;
        }
        lines.emplace_back(text.substr(start, end - start));
        start = end + (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
    }
    return lines;
}

std::vector<std::string> KeptOutputLines(std::string_view output, bool (*isProgress)(std::string_view))
{
    std::vector<std::string> kept;
    for (std::string& line : SplitLines(output)) {
        if (!isProgress(line))
            kept.push_back(std::move(line));
    }
    return kept;
}

}  // namespace gnat

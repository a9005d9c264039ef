/*
 * Splits tool output into lines and drops those that a caller's test takes for progress.
 * KeptOutputLines loops over NextLine, which cuts one line and moves start past its end.
 * IsProgressLine has the form of such a test and judges a line by its first word.
 */
#include "gnat/output_filter.h"

#include <algorithm>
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
    // The size test comes first so that the index cannot wrap below zero; "mygcc" fails on its
    // "y".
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
    // The version goes first because NamesTool matches at the word's end:
    // "x86_64-linux-gnu-gcc-12" becomes "x86_64-linux-gnu-gcc", which names gcc.
    const std::string_view word = WithoutVersion(line.substr(0, blank));
    constexpr std::array<std::string_view, 3> tools = {"gcc", "gnatbind", "gnatlink"};
    for (std::string_view tool : tools) {
        if (NamesTool(word, tool))
            return true;
    }
    return false;
}

bool NextLine(std::string_view text, std::size_t& start, std::string_view& line)
{
    if (start >= text.size())
        return false;
    const std::size_t end = std::min(text.find_first_of("\r\n", start), text.size());
    line = text.substr(start, end - start);
    // CR LF counts as one line end: in "a\r\nb" start goes from 0 to 3. After an unended last line
    // start is size + 1, which stops the next call.
    start = end + (end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n' ? 2 : 1);
    return true;
}

OutputLines KeptOutputLines(std::string_view output, bool (*isProgress)(std::string_view))
{
    OutputLines kept;
    kept.Reserve(output.size());
    std::size_t start = 0;
    for (std::string_view line; NextLine(output, start, line);) {
        if (!isProgress(line))
            kept.Append(line);
    }
    return kept;
}

}  // namespace gnat

#include "Editor/line_map.h"

#include <algorithm>

#include "Editor/changed_lines.h"

namespace editor {
namespace {

// The 0-based number of the line that starts at offset of text, counted on
// from line, which starts at at; both move on to offset.
int LineAt(std::u16string_view text, std::size_t offset, std::size_t& at, int& line)
{
    for (; at < offset && at < text.size(); ++at)
        line += text[at] == u'\n' ? 1 : 0;
    return line;
}

}  // namespace

LineMap::LineMap(std::u16string_view oldText, std::u16string_view newText)
{
    std::size_t oldAt = 0, newAt = 0;
    int oldLine = 0, newLine = 0;
    for (const ChangedLines& run : FindChangedLineRuns(oldText, newText)) {
        Run lines{};
        lines.oldBegin = LineAt(oldText, run.oldBegin, oldAt, oldLine);
        lines.newBegin = LineAt(newText, run.newBegin, newAt, newLine);
        lines.oldEnd = LineAt(oldText, run.oldEnd, oldAt, oldLine);
        lines.newEnd = LineAt(newText, run.newEnd, newAt, newLine);
        // A run that ends at the end of a text without a final line end
        // still holds its last line.
        lines.oldEnd += run.oldEnd == oldText.size() && run.oldEnd > run.oldBegin && !oldText.ends_with(u'\n');
        lines.newEnd += run.newEnd == newText.size() && run.newEnd > run.newBegin && !newText.ends_with(u'\n');
        runs_.push_back(lines);
    }
}

int LineMap::Map(const std::vector<Run>& runs, int line, bool forward)
{
    const auto from = [forward](const Run& run) { return forward ? run.oldBegin : run.newBegin; };
    const auto fromEnd = [forward](const Run& run) { return forward ? run.oldEnd : run.newEnd; };
    const auto to = [forward](const Run& run) { return forward ? run.newBegin : run.oldBegin; };
    const auto toEnd = [forward](const Run& run) { return forward ? run.newEnd : run.oldEnd; };
    const int index = line - 1;
    const auto after =
        std::upper_bound(runs.begin(), runs.end(), index, [&](int at, const Run& run) { return at < from(run); });
    if (after == runs.begin())
        return line;
    const Run& run = *(after - 1);
    if (index >= fromEnd(run))
        return index - fromEnd(run) + toEnd(run) + 1;
    return to(run) + std::min(index - from(run), std::max(toEnd(run) - to(run) - 1, 0)) + 1;
}

int LineMap::NewLine(int oldLine) const { return Map(runs_, oldLine, true); }

int LineMap::OldLine(int newLine) const { return Map(runs_, newLine, false); }

}  // namespace editor

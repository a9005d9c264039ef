#include "changed_lines.h"

#include <algorithm>
#include <functional>
#include <optional>

namespace editor {
namespace {

bool AtLineStart(std::u16string_view text, std::size_t at) { return at == 0 || text[at - 1] == u'\n'; }

}  // namespace

ChangedLines FindChangedLines(std::u16string_view oldText, std::u16string_view newText)
{
    const std::size_t shorter = std::min(oldText.size(), newText.size());
    std::size_t prefix = 0;
    while (prefix < shorter && oldText[prefix] == newText[prefix])
        ++prefix;
    if (prefix == oldText.size() && prefix == newText.size())
        return {prefix, prefix, prefix, prefix};
    while (!AtLineStart(oldText, prefix))
        --prefix;

    std::size_t suffix = 0;
    while (suffix < shorter - prefix && oldText[oldText.size() - 1 - suffix] == newText[newText.size() - 1 - suffix])
        ++suffix;
    // The common end begins at a line start, or is nothing.
    while (suffix > 0 && !AtLineStart(oldText, oldText.size() - suffix))
        --suffix;
    return {prefix, oldText.size() - suffix, prefix, newText.size() - suffix};
}

}  // namespace editor

namespace editor {
namespace {

// One line of a text, its line end included, with a hash of its characters
// so that most unequal lines are told apart without comparing them.
struct Line {
    std::size_t begin;
    std::u16string_view text;
    std::size_t hash;
    bool operator==(const Line& other) const { return hash == other.hash && text == other.text; }
};

// Note: the line ends are found and the characters hashed in one pass; a
// search for the line end and a library hash of the line read every
// character twice and cost several times as much.
std::vector<Line> SplitLines(std::u16string_view text, std::size_t offset)
{
    std::vector<Line> lines;
    std::size_t start = 0;
    std::size_t hash = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char16_t c = text[at];
        hash = hash * 31 + c;
        if (c == u'\n') {
            lines.push_back({offset + start, text.substr(start, at + 1 - start), hash});
            start = at + 1;
            hash = 0;
        }
    }
    if (start < text.size())
        lines.push_back({offset + start, text.substr(start), hash});
    return lines;
}

// The element at a signed index that the code above has kept in range.
template <typename Vector>
auto& At(Vector& vector, int index)
{
    return vector[static_cast<std::size_t>(index)];
}

// A shortest edit script between a and b by Myers' greedy method, as the
// furthest point reached on every diagonal after each number of edits.
// Returns the trace (one copy of the diagonals per edit count; none unless
// keepTrace) or nothing when more than maxEdits edits are needed.
std::optional<std::vector<std::vector<int>>> EditTrace(const std::vector<Line>& a, const std::vector<Line>& b,
                                                       int maxEdits, bool keepTrace)
{
    const int n = static_cast<int>(a.size());
    const int m = static_cast<int>(b.size());
    const int limit = std::min(maxEdits, n + m);
    std::vector<int> v(2 * static_cast<std::size_t>(limit) + 3, 0);
    const int mid = limit + 1;
    std::vector<std::vector<int>> trace;
    for (int d = 0; d <= limit; ++d) {
        for (int k = -d; k <= d; k += 2) {
            int x = (k == -d || (k != d && At(v, mid + k - 1) < At(v, mid + k + 1))) ? At(v, mid + k + 1) : At(v, mid + k - 1) + 1;
            int y = x - k;
            while (x < n && y < m && At(a, x) == At(b, y)) {
                ++x;
                ++y;
            }
            At(v, mid + k) = x;
            if (x >= n && y >= m) {
                if (keepTrace)
                    trace.push_back(v);
                return trace;
            }
        }
        if (keepTrace)
            trace.push_back(v);
    }
    return std::nullopt;
}

// Walks the trace back from the end and collects the runs of inserted and
// deleted lines between the matching ones, as line index ranges.
struct LineRun {
    int oldBegin, oldEnd, newBegin, newEnd;
};

std::vector<LineRun> RunsFromTrace(const std::vector<std::vector<int>>& trace, int n, int m)
{
    std::vector<LineRun> runs;
    const int mid = static_cast<int>(trace.front().size() - 3) / 2 + 1;
    int x = n;
    int y = m;
    const auto addEdit = [&runs](int oldAt, int oldTo, int newAt, int newTo) {
        if (!runs.empty() && runs.back().oldBegin == oldTo && runs.back().newBegin == newTo) {
            runs.back().oldBegin = oldAt;
            runs.back().newBegin = newAt;
        } else {
            runs.push_back({oldAt, oldTo, newAt, newTo});
        }
    };
    for (int d = static_cast<int>(trace.size()) - 1; d > 0; --d) {
        const std::vector<int>& v = At(trace, d - 1);
        const int k = x - y;
        const bool down = k == -d || (k != d && At(v, mid + k - 1) < At(v, mid + k + 1));
        const int prevK = down ? k + 1 : k - 1;
        const int prevX = At(v, mid + prevK);
        const int prevY = prevX - prevK;
        // The snake back to the point right after the edit.
        const int afterX = down ? prevX : prevX + 1;
        const int afterY = down ? prevY + 1 : prevY;
        x = afterX;
        y = afterY;
        addEdit(prevX, x, prevY, y);
        x = prevX;
        y = prevY;
    }
    std::reverse(runs.begin(), runs.end());
    return runs;
}

// The runs between lines that match, found by walking both texts once: at
// each line that differs, the nearest pair of equal lines within window
// lines ahead on both sides (the fewest lines passed over in all) is where
// they meet again; with none in reach, the window's lines form a run and
// the walk goes on after them. Far quicker than the shortest script when
// most lines change, and close to it when the changes lie apart.
std::vector<LineRun> RunsByNearestMatch(const std::vector<Line>& a, const std::vector<Line>& b, int window = 32)
{
    const int n = static_cast<int>(a.size());
    const int m = static_cast<int>(b.size());
    std::vector<LineRun> runs;
    const auto addRun = [&runs](int oldAt, int oldTo, int newAt, int newTo) {
        if (!runs.empty() && runs.back().oldEnd == oldAt && runs.back().newEnd == newAt) {
            runs.back().oldEnd = oldTo;
            runs.back().newEnd = newTo;
        } else {
            runs.push_back({oldAt, oldTo, newAt, newTo});
        }
    };
    int x = 0;
    int y = 0;
    while (x < n && y < m) {
        if (At(a, x) == At(b, y)) {
            ++x;
            ++y;
            continue;
        }
        int toX = std::min(n, x + window);
        int toY = std::min(m, y + window);
        bool met = false;
        for (int passed = 1; passed <= 2 * window && !met; ++passed) {
            for (int dx = std::max(0, passed - window); dx <= std::min(passed, window) && !met; ++dx) {
                const int i = x + dx;
                const int j = y + passed - dx;
                if (i < n && j < m && At(a, i) == At(b, j)) {
                    toX = i;
                    toY = j;
                    met = true;
                }
            }
        }
        addRun(x, toX, y, toY);
        x = toX;
        y = toY;
    }
    if (x < n || y < m)
        addRun(x, n, y, m);
    return runs;
}

std::size_t BeginOf(const std::vector<Line>& lines, int index, std::size_t end)
{
    return index < static_cast<int>(lines.size()) ? At(lines, index).begin : end;
}

}  // namespace

std::vector<ChangedLines> FindChangedLineRuns(std::u16string_view oldText, std::u16string_view newText,
                                              int maxEdits)
{
    const ChangedLines whole = FindChangedLines(oldText, newText);
    if (whole.Unchanged())
        return {};
    const std::vector<Line> a =
        SplitLines(oldText.substr(whole.oldBegin, whole.oldEnd - whole.oldBegin), whole.oldBegin);
    const std::vector<Line> b =
        SplitLines(newText.substr(whole.newBegin, whole.newEnd - whole.newBegin), whole.newBegin);
    const int n = static_cast<int>(a.size());
    const int m = static_cast<int>(b.size());
    // Note: the diagonals are kept only once the script is known to be in
    // reach; when most lines change, keeping them on the way to finding it
    // out of reach would cost more than all the rest.
    const bool inReach = EditTrace(a, b, maxEdits, false).has_value();
    const auto trace = inReach ? EditTrace(a, b, maxEdits, true) : std::nullopt;
    std::vector<ChangedLines> runs;
    for (const LineRun& run : trace ? RunsFromTrace(*trace, n, m) : RunsByNearestMatch(a, b))
        runs.push_back({BeginOf(a, run.oldBegin, whole.oldEnd), BeginOf(a, run.oldEnd, whole.oldEnd),
                        BeginOf(b, run.newBegin, whole.newEnd), BeginOf(b, run.newEnd, whole.newEnd)});
    return runs;
}

std::vector<ChangedLines> PairChangedLines(std::u16string_view oldText, std::u16string_view newText,
                                           const ChangedLines& run)
{
    std::vector<ChangedLines> edits;
    std::size_t oldAt = run.oldBegin;
    std::size_t newAt = run.newBegin;
    for (;;) {
        // The two lines are read side by side up to their first difference,
        // then each on to its own line end.
        std::size_t same = 0;
        while (oldAt + same < run.oldEnd && newAt + same < run.newEnd && oldText[oldAt + same] == newText[newAt + same] &&
               oldText[oldAt + same] != u'\n')
            ++same;
        const std::size_t oldEnd = oldText.find(u'\n', oldAt + same);
        const std::size_t newEnd = newText.find(u'\n', newAt + same);
        if (oldEnd >= run.oldEnd || newEnd >= run.newEnd)
            break;
        if (oldEnd != oldAt + same || newEnd != newAt + same)
            edits.push_back({oldAt, oldEnd + 1, newAt, newEnd + 1});
        oldAt = oldEnd + 1;
        newAt = newEnd + 1;
    }
    if (oldText.substr(oldAt, run.oldEnd - oldAt) != newText.substr(newAt, run.newEnd - newAt))
        edits.push_back({oldAt, run.oldEnd, newAt, run.newEnd});
    return edits;
}

}  // namespace editor

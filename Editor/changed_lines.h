// The runs of whole lines in which two texts differ, so that a new text can
// take the place of an old one by replacing only those lines.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace editor {

// old[oldBegin, oldEnd) gives way to new[newBegin, newEnd). The old run is
// whole lines: it begins at the start of a line and ends at the start of a
// line or at the end of the text. Equal texts give two empty runs.
struct ChangedLines {
    std::size_t oldBegin = 0;
    std::size_t oldEnd = 0;
    std::size_t newBegin = 0;
    std::size_t newEnd = 0;
    bool Unchanged() const { return oldBegin == oldEnd && newBegin == newEnd; }
    bool operator==(const ChangedLines&) const = default;
};

// Lines end in "\n".
ChangedLines FindChangedLines(std::u16string_view oldText, std::u16string_view newText);

// The runs of lines that differ, in order and apart from one another, found
// by comparing whole lines. Replacing each old run by its new run turns
// oldText into newText. Changes scattered over the text give one run each,
// the fewest lines inserted and deleted, while that is at most maxEdits
// lines; beyond that a quicker walk that looks a few lines ahead for where
// the texts meet again still gives a run for each stretch of changed lines.
// Equal texts give no run.
std::vector<ChangedLines> FindChangedLineRuns(std::u16string_view oldText, std::u16string_view newText,
                                              int maxEdits = 1024);

// run (one of the runs above) as the edits that change its lines in place:
// the first line of the old run with the first of the new, the second with
// the second, and so on while both still have a line with its line end;
// then one run of the lines left over, which are only inserted or only
// deleted (or, at the end of a text without a final line end, the rest of
// both sides). A pair of equal lines gives no edit. Replacing each edit
// gives what replacing run gives.
std::vector<ChangedLines> PairChangedLines(std::u16string_view oldText, std::u16string_view newText,
                                           const ChangedLines& run);

}  // namespace editor

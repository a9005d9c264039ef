// Line numbers between the text a compiler saw and the text an editor now
// holds, so that places the compiler recorded still land on their lines
// after edits.
#pragma once

#include <string_view>
#include <vector>

namespace editor {

class LineMap {
public:
    // Lines end in "\n"; the runs of changed lines are FindChangedLineRuns'.
    LineMap(std::u16string_view oldText, std::u16string_view newText);

    // The line of newText (1-based) that a line of oldText became: moved by
    // the lines inserted and removed above it. A line inside a changed run
    // goes to the same place in the run's new lines, or to its last one.
    int NewLine(int oldLine) const;
    // The reverse: the line of oldText that a line of newText came from.
    int OldLine(int newLine) const;

private:
    // A run of changed lines as 0-based line numbers, ends excluded.
    struct Run {
        int oldBegin, oldEnd, newBegin, newEnd;
    };
    static int Map(const std::vector<Run>& runs, int line, bool forward);

    std::vector<Run> runs_;
};

}  // namespace editor

// Where the caret goes for a line and column that a compiler reports.
#pragma once

#include <string_view>

namespace gnat {

// The 0-based line the caret goes to in a text of lineCount lines (at least
// one), and whether the reported column applies there. A line outside the
// text gives the start of the first line (below 1) or of the last one.
struct CaretLine {
    int index = 0;
    bool walkColumn = true;
};
CaretLine CaretLineFor(int reportedLine, int lineCount);

// The number of characters of lineText before the caret for a reported
// 1-based column. The compiler counts columns with TAB stops every 8
// columns, whatever the editor's tab size; a column beyond the line's end
// gives its end, and 1 or less its start.
int CaretColumnOffset(std::u16string_view lineText, int reportedColumn);

// The 1-based column the compiler reports for the caret standing offset
// characters into lineText (TAB stops every 8 columns); an offset beyond
// the line's end counts from its end. The inverse of CaretColumnOffset.
int ReportedColumn(std::u16string_view lineText, int offset);

}  // namespace gnat

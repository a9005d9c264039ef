// The printed form of an editor's text: the page line of the header and the
// body lines with their TABs expanded.
#pragma once

#include <string>
#include <string_view>

namespace editor {

// line with every TAB turned into blanks, at least one, up to the next
// column that is a multiple of tabSize (columns counted from the start of
// line). A tab size below 1 has no tab stops: each TAB is then one blank.
std::u16string ExpandTabs(std::u16string_view line, int tabSize);

// The header line of page: "     Page " + page + " of " + caption.
std::u16string PageLine(int page, std::u16string_view caption);

// A text line as printed: two blanks, then the line with its TABs expanded.
std::u16string BodyLine(std::u16string_view line, int tabSize);

}  // namespace editor

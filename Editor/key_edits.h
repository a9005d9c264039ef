// What the editing keys do to the caret's line: automatic indentation on
// RETURN, tab stops made of blanks for TAB and BACKSPACE, and Ctrl+Y, which
// deletes the line. Plain logic on one line of text, so the editor window
// only applies the result.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace editor {

enum class EditKey { Tab, Backspace, Return, DeleteLine };

struct KeySettings {
    int tabSize = 2;     // columns from one tab stop to the next
    bool useTabs = true;  // TAB types a TAB character rather than blanks
};

// The change one editing key makes, worked out on the caret's line as it
// stands once the selection is removed.
struct KeyEdit {
    enum Action {
        Ordinary,     // the control handles the key as it always does
        ReplaceLine,  // the line's text becomes line, with the caret at caret
        DeleteLine,   // the line goes, with its line end when it has one
    };
    Action action = Ordinary;
    // ReplaceLine: the new text of the line; after RETURN it holds a "\n"
    // and so stands for two lines.
    std::u16string line;
    // ReplaceLine: the caret's offset into line.
    std::size_t caret = 0;
};

// The edit of key on line with the caret at column (0-based, a TAB counting
// as one character). hadSelection tells that text was selected when the key
// came; line and column are then those left once it is removed.
// Note: a tab size below 1 has no tab stops: TAB then types one blank and
// BACKSPACE deletes one character, so nothing divides by zero or loops.
KeyEdit EditForKey(EditKey key, std::u16string_view line, std::size_t column, bool hadSelection,
                   const KeySettings& settings);

// Where the caret goes once Ctrl+Y has deleted a line: it keeps its position
// caret, except that it never stands beyond the last character of a text now
// textLength long (and at 0 in an empty text).
std::size_t CaretAfterLineDelete(std::size_t caret, std::size_t textLength);

}  // namespace editor

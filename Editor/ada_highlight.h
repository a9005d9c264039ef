// What the editor colours in a line of Ada: reserved words, comments,
// string and character literals, numbers. The Ada lexer cuts the line; the
// one flag that carries from line to line is the lexer's PrevWasName, which
// tells whether an apostrophe is a tick or opens a character literal.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace editor {

enum class HighlightKind { Reserved, Comment, String, Character, Number };

struct HighlightSpan {
    std::size_t start;   // 0-based offset into the line
    std::size_t length;
    HighlightKind kind;
};

// The coloured spans of line, in order. line holds one byte per character
// of the editor's line, so that offsets are columns (a character beyond
// ASCII stands as any byte of 128 or more). prevWasName is the lexer's flag
// at the start of the line on entry and at its end on return.
std::vector<HighlightSpan> HighlightLine(std::string_view line, bool& prevWasName);

// The lexer's flag at the end of line, given the flag at its start.
bool PrevWasNameAfter(std::string_view line, bool prevWasName);

// How the flag at the end of a line depends on the flag at its start.
enum class LineStart {
    Transparent,  // nothing but blanks and a comment: the flag passes through
    Independent,  // the line decides the flag by itself
    Dependent,    // the line starts with an apostrophe, read by the flag
};
LineStart ClassifyLineStart(std::string_view line);

// The reserved words of Ada, those of Ada 2005 and 2012 (interface,
// overriding, synchronized, some) included, in any letter case.
bool HighlightedReservedWord(std::string_view word);

}  // namespace editor

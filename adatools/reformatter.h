// The reformatter: line breaks and indentation of an Ada text by keyword
// rules, reserved words in lower case, identifiers in the chosen style.
//
// It is a layout tool, not a parser: it accepts any text, and it never drops
// or changes a token other than layout, except for the ASCII letter case of
// words. Comments, string and character literals and numbers pass through
// unchanged. Line breaks it does not make itself are kept together with the
// leading white space of the line after them, so continuation lines keep
// their author's alignment.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "adatools/identifier_style.h"
#include "adatools/lexer.h"

namespace adatools {

struct ReformatOptions {
    // The text of one indentation level: one TAB, some blanks, or empty.
    std::string indentUnit = "\t";
    // The identifier style index and keepCapitals flag given to FormatName.
    IdentifierStyle identStyle = styleMixedCase;
    bool keepCapitals = true;
};

// Reformats the whole of text and returns the new text.
//
// On entry lexer is the lexer of the window that holds text; its PrevWasName
// is used as it stands. On return the scan has read up to the end of the
// text, so PrevWasName is false.
//
// Every line the reformatter ends itself ends in LF; a line ended by a line
// end of the source keeps that line end's characters, with the empty lines
// that followed it. White space and line ends at the head of the text are
// dropped, so a text holding only layout gives an empty result.
std::string ReformatText(Lexer& lexer, std::string_view text, const ReformatOptions& options);

// Receives the result of a reformatting one piece after the other.
using PieceWriter = std::function<void(std::string_view piece)>;
// The size a piece reaches before it is handed on: a few lines more at
// most, or one long line.
inline constexpr std::size_t kPieceSize = std::size_t{1} << 18;

// Reformats text as ReformatText does, handing the result to write in
// pieces that together are the same text. Each piece is made in one buffer
// that the next one reuses, so a large result is written from memory that
// is already in use, not from fresh pages of its whole size.
void ReformatTextInPieces(Lexer& lexer, std::string_view text, const ReformatOptions& options,
                          const PieceWriter& write);

}  // namespace adatools

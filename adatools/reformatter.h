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

#include <string>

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
std::string ReformatText(Lexer& lexer, const std::string& text, const ReformatOptions& options);

}  // namespace adatools

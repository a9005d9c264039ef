// The letter-case styles for identifiers that the reformatter applies.
#pragma once

#include <string>
#include <string_view>

namespace adatools {

enum IdentifierStyle : int {
    styleMixedCase,
    styleUpperCase,
    styleLowerCase,
    styleNoChange,
};

// The style of entry index of a list of the styles in the order above, the
// order the Options dialog shows them in. An index that names no entry (-1
// for no selection) gives styleNoChange, so the identifier is kept as it is.
IdentifierStyle IdentifierStyleAt(int index);

// Returns identifier in the given style; the result always has the length of
// the input. Only ASCII letters change case. An identifier that does not
// start with an ASCII letter is given back unchanged. keepCapitals matters
// for Mixed_Case only: when set, letters that Mixed_Case does not capitalise
// keep their case.
std::string FormatName(std::string_view identifier, IdentifierStyle style, bool keepCapitals);

// Appends FormatName(identifier, style, keepCapitals) to out, with no string
// of its own in between.
void AppendFormattedName(std::string& out, std::string_view identifier, IdentifierStyle style, bool keepCapitals);

// True when FormatName(identifier, style, keepCapitals) is identifier itself,
// found without making the styled copy.
bool IsInStyle(std::string_view identifier, IdentifierStyle style, bool keepCapitals);

}  // namespace adatools

// The letter-case styles for identifiers that the reformatter applies.
#pragma once

#include <string>
#include <string_view>

namespace adatools {

// Item indexes of the identifier style box; -1 means no item is selected.
enum IdentStyleIndex : int {
    styleNone = -1,
    styleMixedCase = 0,
    styleUpperCase = 1,
    styleLowerCase = 2,
    styleNoChange = 3,
};

// Returns identifier in the given style; the result always has the length of
// the input. Only ASCII letters change case. An identifier that does not
// start with an ASCII letter, and any style index other than 0 to 2, give the
// identifier back unchanged. keepCapitals matters for Mixed_Case only: when
// set, letters that Mixed_Case does not capitalise keep their case.
std::string FormatName(std::string_view identifier, int styleIndex, bool keepCapitals);

}  // namespace adatools

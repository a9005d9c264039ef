// The GNAT file name of the compilation unit that an Ada text holds.
#pragma once

#include <string>
#include <string_view>

#include "adatools/lexer.h"

namespace adatools {

// Reads the unit header of text and returns the file name GNAT expects for
// it: the unit name in lower case with dots as hyphens, a subunit's parent
// name and a hyphen in front, then ".ads" for a package or generic
// declaration and ".adb" for anything else. Returns an empty string when no
// unit header is found, or when the name would hold a "/" and so name a
// path rather than a file. The scan stops right after the unit name, so it
// leaves lexer.PrevWasName as the last token read set it.
std::string GetFilename(Lexer& lexer, std::string_view text);

// What the unit header of a text declares, as far as building a program
// cares: only a subprogram body can be a main program.
enum class UnitKind {
    None,         // no unit header found
    Subprogram,   // a procedure or function, not generic
    PackageBody,  // "package body"
    Declaration,  // a package specification
    Generic,      // a generic declaration
    Subunit,      // "separate (...)"
};

// The kind of the unit whose header text holds, read as GetFilename reads it.
UnitKind GetUnitKind(Lexer& lexer, std::string_view text);

}  // namespace adatools

// The reading of one subprogram, entry or task declaration of a package
// specification, for the body generator: its name, the header its body
// begins with, and whether it gets a body at all.
#pragma once

#include <string>
#include <string_view>

#include "adatools/spec_reader.h"

namespace adatools {

struct BodyDeclaration {
    // Push, Parent.Proc, or an operator symbol with its double quotes;
    // empty when no name follows the keyword.
    std::string name;
    // The body's header up to, not including, "is": the keyword (or "task
    // body"), the name, a blank, then the source's text after the name
    // without its aspect specification.
    std::string header;
    // The parameter and result profile, for telling which earlier
    // declaration a completion completes: the significant tokens after the
    // name up to its "is" or "renames", its aspect specification or its
    // ";", lowered, one blank between tokens.
    std::string profile;
    // False for a declaration that is complete or must not have a body: a
    // renaming, an abstract subprogram, an instance of a generic, a null
    // procedure, an expression function, an imported subprogram.
    bool needsBody = true;
    // True for a declaration that completes an earlier one of the same name
    // and profile when there is one: a renaming, a null procedure, an
    // expression function.
    bool completes = false;
    bool isEntry = false;
};

// Reads the declaration that begins with keyword ("procedure", "function",
// "entry" or "task", in lower case). indicator is empty, or the overriding
// indicator that the header is to begin with ("overriding" or "not
// overriding").
//
// On entry the reader has just read keyword. On return it has read the ";"
// that ends the declaration at parenthesis depth 0, or it stands at the end
// of the text.
BodyDeclaration ReadDeclaration(SpecReader& reader, std::string_view keyword, std::string_view indicator);

}  // namespace adatools

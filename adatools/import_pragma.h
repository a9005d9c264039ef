// The pragmas of a package specification that import a subprogram, for the
// body generator: a subprogram that pragma Import or pragma Interface names
// is completed elsewhere and must not get a body.
#pragma once

#include <string>

#include "adatools/spec_reader.h"

namespace adatools {

// Reads the pragma whose word "pragma" the reader has just read. Returns
// the entity that it imports, normalised as AppendNormalised makes it (a
// name such as push, or an operator symbol such as "<" with its double
// quotes), or empty for a pragma that imports nothing.
//
// On return the reader has read the ";" that ends the pragma at parenthesis
// depth 0, or it stands at the end of the text.
std::string ReadPragma(SpecReader& reader);

}  // namespace adatools

// What GNAT's reference kind letters mean.
#pragma once

#include <string_view>

namespace xref {

// Whether a reference of this kind stands at the entity's own name, so that
// its place names the entity: a reference, modification, body, completion,
// call, dispatching call, WITH clause, END line label or implicit reference.
// The others stand elsewhere: at the ";" of an END ('e', 't'), at the name
// of another entity (a parameter, primitive operation, discriminant,
// formal, first private entity, the parent of a child unit), and any kind
// not known here.
bool StandsAtName(char kind);

// The kind in a few words for a list of references ("reference", "call",
// "body", "end of body"); "reference" for a kind not known here.
std::string_view KindWords(char kind);

}  // namespace xref

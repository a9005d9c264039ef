/*
 * Classifies reference kind letters by lookup in fixed text, with no state.
 */
#include "xref/reference_kind.h"

namespace xref {

// Case matters: 'R' and 'r' are separate entries, while 'e' and 'E' are both absent. A zero
// character is not found either, since the view leaves out the terminator.
bool StandsAtName(char kind) { return std::string_view("rmbcsRwli").find(kind) != std::string_view::npos; }

// The views point at string literals, so they stay valid for the whole run. 'r' has no case of its
// own and gets its word from the default.
std::string_view KindWords(char kind)
{
    switch (kind) {
    case 'b': return "body";
    case 'c': return "completion";
    case 'd': return "discriminant";
    case 'e': return "end of specification";
    case 'E': return "first private entity";
    case 'i': return "implicit reference";
    case 'k': return "parent unit";
    case 'l': return "end label";
    case 'm': return "modification";
    case 'p': return "primitive operation";
    case 'P': return "overriding operation";
    case 'R': return "dispatching call";
    case 's': return "call";
    case 't': return "end of body";
    case 'w': return "with clause";
    case 'z': return "generic formal";
    case '>': return "in parameter";
    case '<': return "out parameter";
    case '=': return "in out parameter";
    case '^': return "access parameter";
    default: return "reference";
    }
}

}  // namespace xref

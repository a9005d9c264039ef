/*
 * Spells a token kind through a switch generated from the header's list.
 */
#include "adatools/token_kind.h"

namespace adatools {

std::string_view TokenKindName(TTokenKind kind)
{
    switch (kind) {
#define ADATOOLS_KIND_NAME(name) \
    case name:                   \
        return #name;
        ADATOOLS_TOKEN_KINDS(ADATOOLS_KIND_NAME)
#undef ADATOOLS_KIND_NAME
    }
    // Reached only by a value outside the list, such as a cast 9.
    return "tk?";
}

}  // namespace adatools

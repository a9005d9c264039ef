// The kinds of Ada token, in the one order the tools rely on.
#pragma once

#include <string_view>

namespace adatools {

// X-macro: the single list from which the enum and the kind names are made,
// so that they never drift apart.
#define ADATOOLS_TOKEN_KINDS(X) \
    X(tkWord)                   \
    X(tkNumber)                 \
    X(tkString)                 \
    X(tkCharacter)              \
    X(tkDelimiter)              \
    X(tkComment)                \
    X(tkSpace)                  \
    X(tkLineEnd)                \
    X(tkEndOfText)

enum TTokenKind : unsigned char {
#define ADATOOLS_ENUM_VALUE(name) name,
    ADATOOLS_TOKEN_KINDS(ADATOOLS_ENUM_VALUE)
#undef ADATOOLS_ENUM_VALUE
};

// Note: tkComment, tkSpace and tkLineEnd form one contiguous range, the
// layout kinds that NonSpaceToken skips and the reformatter tests as a range.
constexpr bool IsLayout(TTokenKind kind) { return kind >= tkComment && kind <= tkLineEnd; }

// The kind's own name, "tkWord" ... "tkEndOfText".
std::string_view TokenKindName(TTokenKind kind);

}  // namespace adatools

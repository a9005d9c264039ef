// The 69 reserved words of Ada 95, the one list that every Ada tool takes
// them from.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace adatools {

// In alphabetical order, in lower case.
inline constexpr std::array<std::string_view, 69> kReservedWords = {
    "abort",  "abs",      "abstract", "accept",   "access",    "aliased",  "all",     "and",
    "array",  "at",       "begin",    "body",     "case",      "constant", "declare", "delay",
    "delta",  "digits",   "do",       "else",     "elsif",     "end",      "entry",   "exception",
    "exit",   "for",      "function", "generic",  "goto",      "if",       "in",      "is",
    "limited", "loop",    "mod",      "new",      "not",       "null",     "of",      "or",
    "others", "out",      "package",  "pragma",   "private",   "procedure", "protected", "raise",
    "range",  "record",   "rem",      "renames",  "requeue",   "return",   "reverse", "select",
    "separate", "subtype", "tagged",  "task",     "terminate", "then",     "type",    "until",
    "use",    "when",     "while",    "with",     "xor",
};

inline constexpr std::size_t kShortestReservedWord = 2;
inline constexpr std::size_t kLongestReservedWord = 9;

}  // namespace adatools

// The 69 reserved words of Ada 95: the one list that every Ada tool takes
// them from.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace adatools {

// X-macro: each entry is the word's name in code and its text, in
// alphabetical order.
#define ADATOOLS_RESERVED_WORDS(X)                                                                       \
    X(Abort, "abort") X(Abs, "abs") X(Abstract, "abstract") X(Accept, "accept") X(Access, "access")       \
    X(Aliased, "aliased") X(All, "all") X(And, "and") X(Array, "array") X(At, "at") X(Begin, "begin")      \
    X(Body, "body") X(Case, "case") X(Constant, "constant") X(Declare, "declare") X(Delay, "delay")         \
    X(Delta, "delta") X(Digits, "digits") X(Do, "do") X(Else, "else") X(Elsif, "elsif") X(End, "end")      \
    X(Entry, "entry") X(Exception, "exception") X(Exit, "exit") X(For, "for") X(Function, "function")      \
    X(Generic, "generic") X(Goto, "goto") X(If, "if") X(In, "in") X(Is, "is") X(Limited, "limited")        \
    X(Loop, "loop") X(Mod, "mod") X(New, "new") X(Not, "not") X(Null, "null") X(Of, "of") X(Or, "or")      \
    X(Others, "others") X(Out, "out") X(Package, "package") X(Pragma, "pragma") X(Private, "private")      \
    X(Procedure, "procedure") X(Protected, "protected") X(Raise, "raise") X(Range, "range")                \
    X(Record, "record") X(Rem, "rem") X(Renames, "renames") X(Requeue, "requeue") X(Return, "return")      \
    X(Reverse, "reverse") X(Select, "select") X(Separate, "separate") X(Subtype, "subtype")                \
    X(Tagged, "tagged") X(Task, "task") X(Terminate, "terminate") X(Then, "then") X(Type, "type")          \
    X(Until, "until") X(Use, "use") X(When, "when") X(While, "while") X(With, "with") X(Xor, "xor")

// A reserved word, or None for any other text.
enum class Reserved : unsigned char {
    None,
#define ADATOOLS_RESERVED_VALUE(name, text) name,
    ADATOOLS_RESERVED_WORDS(ADATOOLS_RESERVED_VALUE)
#undef ADATOOLS_RESERVED_VALUE
};

// The words' texts in lower case, kReservedWords[i] for the Reserved value
// i + 1.
inline constexpr std::array<std::string_view, 69> kReservedWords = {
#define ADATOOLS_RESERVED_TEXT(name, text) text,
    ADATOOLS_RESERVED_WORDS(ADATOOLS_RESERVED_TEXT)
#undef ADATOOLS_RESERVED_TEXT
};

inline constexpr std::size_t kShortestReservedWord = 2;
inline constexpr std::size_t kLongestReservedWord = 9;

// The text of a reserved word; empty for None.
constexpr std::string_view ReservedText(Reserved word)
{
    return word == Reserved::None ? std::string_view{} : kReservedWords[static_cast<std::size_t>(word) - 1];
}

}  // namespace adatools

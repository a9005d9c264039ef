// The tokens that the reformatter's layout rules name, as one small enum, so
// that a rule compares a token by value instead of by its text.
#pragma once

#include <string_view>

#include "token_kind.h"

namespace adatools {

// X-macro: each entry is the enum value and the token's text in lower case.
#define ADATOOLS_RULE_TOKENS(X) \
    X(LeftParen, "(")           \
    X(RightParen, ")")          \
    X(Semicolon, ";")           \
    X(Colon, ":")               \
    X(Apostrophe, "'")          \
    X(Arrow, "=>")              \
    X(Box, "<>")                \
    X(LabelStart, "<<")         \
    X(LabelEnd, ">>")           \
    X(Abort, "abort")           \
    X(Abstract, "abstract")     \
    X(And, "and")               \
    X(Begin, "begin")           \
    X(Case, "case")             \
    X(Declare, "declare")       \
    X(Do, "do")                 \
    X(Else, "else")             \
    X(Elsif, "elsif")           \
    X(End, "end")               \
    X(Entry, "entry")           \
    X(Exception, "exception")   \
    X(For, "for")               \
    X(Function, "function")     \
    X(Generic, "generic")       \
    X(If, "if")                 \
    X(Is, "is")                 \
    X(Loop, "loop")             \
    X(New, "new")               \
    X(Null, "null")             \
    X(Or, "or")                 \
    X(Package, "package")       \
    X(Private, "private")       \
    X(Procedure, "procedure")   \
    X(Protected, "protected")   \
    X(Record, "record")         \
    X(Select, "select")         \
    X(Separate, "separate")     \
    X(Task, "task")             \
    X(Then, "then")             \
    X(When, "when")             \
    X(While, "while")

enum class RuleToken : unsigned char {
    Other,  // any token the rules do not name, and the empty token
#define ADATOOLS_RULE_TOKEN_VALUE(name, text) name,
    ADATOOLS_RULE_TOKENS(ADATOOLS_RULE_TOKEN_VALUE)
#undef ADATOOLS_RULE_TOKEN_VALUE
};

// The rule token that a token of the given kind and text stands for. Words
// are compared with their ASCII letters lowered, so END and End are End;
// delimiters exactly. Every other kind, and any text not in the list, is
// Other.
RuleToken ClassifyRuleToken(TTokenKind kind, std::string_view text);

// True when word, with its ASCII letters lowered, is one of the reserved
// words that came after Ada 95: "interface", "overriding", "synchronized"
// (Ada 2005) and "some" (Ada 2012). The lexer knows the 69 of Ada 95 only,
// so that text written for Ada 95 may use these four as names.
bool LaterReservedWord(std::string_view word);

}  // namespace adatools

// The skeleton of a package body, generated from a package specification:
// a body with an empty statement part for every procedure, function, entry
// and task the specification declares, and nested package and protected
// bodies for its nested packages and protected types.
#pragma once

#include <string>
#include <string_view>

#include "adatools/lexer.h"

namespace adatools {

// What the Generate body command tells the user when it opens no body.
inline constexpr std::string_view kNotASpecificationMessage =
    "Package bodies can only be generated from package specifications";
inline constexpr std::string_view kNoBodyNeededMessage = "This package does not require a body";

enum class BodyOutcome {
    Generated,          // body holds the generated body
    NotASpecification,  // the text is not a package specification or generic declaration
    NoBodyNeeded,       // the specification declares nothing that needs a body
};

struct GeneratedBody {
    BodyOutcome outcome;
    std::string body;  // empty unless outcome is Generated
};

// Generates the body of the specification in text, indenting each nesting
// level by indentUnit (a TAB, some blanks, or nothing). Lines end in LF,
// except the last, which has no line end. Parameter profiles are copied as
// the source writes them, line ends included.
//
// The text is a specification when its inferred file name ends in "s"
// (".ads"). lexer is the one of the text's editor; its PrevWasName is left
// as the last token read set it.
GeneratedBody GenerateBodyText(Lexer& lexer, std::string_view text, const std::string& indentUnit);

}  // namespace adatools

// The answers of Go to Declaration, Go to Body and Find References for a
// place in a source, with the status line that says why when there is none.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "xref/xref_index.h"

namespace xref {

enum class Goal { Declaration, Body, References };

struct Answer {
    // Where to go for Declaration and Body; nullopt when nothing is known.
    std::optional<Place> target;
    // For References: the entity's references (EntityFacts::references).
    std::vector<Reference> references;
    // Why nothing, or less than asked, was found, for the status bar; empty
    // when the answer is whole.
    std::string status;
};

// The answer for the name at line and column (GNAT's columns) of the
// source at path, or else for the name that ends just before it; word is
// the name there as the editor shows it, for the status line. Go to Body falls back to the declaration when no body is
// known, and says so.
Answer Navigate(const Index& index, Goal goal, std::string_view path, std::uint32_t line, std::uint32_t column,
                std::string_view word);

// The status line for a file that no ALI file tells about: never built, or
// not a file at all (an untitled editor, named by its caption).
std::string NoCrossReferencesFor(std::string_view fileName);

// The status line for a place in a source that is no longer on disk.
std::string MissingSourceFor(std::string_view path);

// The name at a GNAT column of a line of UTF-8 text (a TAB reaches the next
// column after a multiple of 8, a character of several bytes is one
// column): the letters, digits, underscores and other characters that are
// not ASCII around it, or an operator symbol in quotes; else the name that
// ends just before the column; "" when there is neither.
std::string WordAt(std::string_view line, std::uint32_t column);

// The GNAT column of a caret after the text before it on its line (UTF-16,
// as the editor holds it): a TAB reaches the next column after a multiple
// of 8, a character beyond U+FFFF is one column.
std::uint32_t GnatColumn(std::u16string_view before);

// One line of the references list: "path:line:column: kind" (the kind in
// words, KindWords), then the text of that source line without its leading
// blanks.
std::string ReferenceLine(std::string_view path, const Reference& reference, std::string_view sourceLine);

}  // namespace xref

namespace xref {

// The lines of the references list for references of index, each source
// read once; a source that cannot be read gives its places without text.
std::vector<std::string> ReferenceLines(const Index& index, const std::vector<Reference>& references);

}  // namespace xref

// What one ALI file tells about a unit's names: the source files it numbers
// on its "D" lines and its cross-reference ("X") sections, as plain values.
// GNAT writes an ALI file beside each object it compiles.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace xref {

// A source file that a "D" line names. Its number in the X sections is its
// index in AliFile::sources plus 1.
struct AliSource {
    // The file name as written, without the quotes GNAT puts around a name
    // with blanks: a simple name ("a-textio.ads") unless GNAT was given a
    // path. Empty when the line was damaged: the line still takes its number.
    std::string name;
    // The time stamp recorded for the source, "YYYYMMDDHHMMSS" in UTC (see
    // xref/time_stamp.h); empty when missing.
    std::string stamp;
    // The unit the file holds: "ada.text_io%s" for a specification, "%b" for
    // a body, "shapes.report" for a subunit; empty when missing.
    std::string unit;
    bool operator==(const AliSource&) const = default;
};

// A place in a source of the ALI file: file is the number of its "D" line,
// line and column are 1-based, as GNAT counts them (a TAB reaches the next
// column after a multiple of 8; a wide character is one column).
struct AliPlace {
    std::uint32_t file = 0;
    std::uint32_t line = 0;
    std::uint32_t column = 0;
    bool operator==(const AliPlace&) const = default;
};

// One level of generic instantiation: the line of file on which an instance
// is declared (for a reference or a type) or the generic is declared (for an
// instance's own entity).
struct AliInstance {
    std::uint32_t file = 0;
    std::uint32_t line = 0;
    bool operator==(const AliInstance&) const = default;
};

// A reference to an entity. kind is GNAT's letter: 'r' reference, 'm'
// modification, 'b' body, 'c' completion, 'e' end of a specification, 't'
// end of a body, 'l' the name on an END line, 's' call, 'R' dispatching
// call, 'w' WITH clause, 'i' implicit reference, 'k' parent unit of a child,
// 'p' primitive operation, 'P' overriding operation, 'd' discriminant, 'z'
// generic formal, 'E' first private entity, '>' '<' '=' '^' IN, OUT, IN OUT
// and access parameters (xref/reference_kind.h says which of them stand at
// the entity's name). instances lists the instantiations the reference lies
// in, innermost first; empty when it lies in no instance.
struct AliReference {
    AliPlace place;
    char kind = 'r';
    std::vector<AliInstance> instances;
    bool operator==(const AliReference&) const = default;
};

// A link from an entity to another one. bracket is GNAT's: '{' the type of
// an object or the subtype's type, '<' the parent type of a derived type, the
// overridden operation or an array's index type, '(' the designated type of
// an access type or an array's component type. The target is either the
// entity declared at place, of kind (file number not 0), or an entity of
// package Standard named standard ("integer", "any type").
struct AliLink {
    char bracket = '{';
    AliPlace place;
    char kind = ' ';
    std::string standard;
    std::vector<AliInstance> instances;
    bool operator==(const AliLink&) const = default;
};

// An entity line of an X section with its continuation lines.
struct AliEntity {
    AliPlace declaration;
    // GNAT's letter: upper case for a type or a unit ('U' procedure, 'V'
    // function, 'K' package, 'I' integer type), lower case for an object of
    // such a type or a generic unit, some other characters ('*', '+', '@').
    char kind = ' ';
    // '*' for a library-level entity visible outside its unit, '+' for a
    // static entity of C, ' ' otherwise.
    char level = ' ';
    // The name as GNAT wrote it: an identifier in the case of its
    // declaration, with wide characters in UTF-8 or as brackets ["03C0"],
    // an operator symbol in double quotes ("+"), a character literal in
    // apostrophes ('a'). See xref/entity_name.h.
    std::string name;
    // For a renaming: where the renamed name stands in the declaration.
    std::optional<AliPlace> renames;
    // For an instance: the declaration of its generic, innermost first.
    std::vector<AliInstance> instanceOf;
    std::vector<AliLink> links;
    std::vector<AliReference> references;  // in GNAT's order
    bool operator==(const AliEntity&) const = default;
};

struct AliFile {
    std::vector<AliSource> sources;
    std::vector<AliEntity> entities;
    // The lines of the kinds read here ("D" lines and the lines of X
    // sections) in which some field was not understood and passed over,
    // whole lines skipped included.
    std::size_t damagedLines = 0;
};

}  // namespace xref

// The names of entities as GNAT writes them in ALI files.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace xref {

// The number of columns the name takes where it stands in the source, as
// GNAT counts them: one for each character, a wide character written in
// UTF-8 included; a wide character in brackets ["03C0"] (the source spells
// it so when GNAT writes it so) takes its eight; a byte that is not UTF-8
// (Latin-1) takes one. An operator symbol "+" takes the columns of the
// symbol alone, as GNAT puts its references at the symbol, not at a quote;
// a character literal 'a' takes its apostrophes too.
std::uint32_t NameWidth(std::string_view name);

// The name as a person reads it, in UTF-8: a wide character in brackets
// becomes its character ("["03C0"]" gives "π"), a byte that is not UTF-8 is
// taken as Latin-1; an operator keeps its quotes. Brackets that are not a
// character of Unicode in 1 to 8 hexadecimal digits stay as written.
std::string DisplayName(std::string_view name);

}  // namespace xref

// Reading the text of an ALI file into an AliFile.
#pragma once

#include <string_view>

#include "xref/ali_file.h"

namespace xref {

// Reads the "D" lines and the X sections of an ALI file's text; every other
// line is passed over. Any bytes are accepted: a line that is damaged,
// unknown, truncated or longer than any GNAT writes (1 MiB) is skipped, or
// the fields of it that are not understood, and the rest of the text is
// read as if it were not there. Lines end at LF, a CR before it dropped.
//
// The lines read:
//   D name stamp checksum unit...   numbers the sources 1, 2, ... in order;
//                                   a damaged "D" line keeps its number
//   X number name                   starts the section of the source number
//   line kind column level name [=line:column] [[instance]] {link}... ref...
//                                   an entity declared in that source
//   . ref...                        more references of the entity above
// where a ref is [file|]line kind [<language,name>] column [[instance]]: a
// ref without "file|" lies in the file of the ref before it on the entity's
// lines (the section's source for the first), and an instance chain is
// [[file|]line[...]]. A number is decimal, at least 1, below 2^32.
//
// What is dropped: a ref or an entity whose file number names no "D" line
// read before it; an entity line whose declaration, kind, level or name
// cannot be read, with its continuation lines; a ref that cannot be read,
// after which refs without "file|" are dropped until one names its file
// (its file might have changed the file of the rest); an instance chain
// nested deeper than 64 levels.
AliFile ReadAli(std::string_view text);

}  // namespace xref

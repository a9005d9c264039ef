// Reading a source file into an editor, the same way for Open and for a
// reload after the file changed on disk.
#pragma once

#include <optional>

#include <QString>

#include "textfile/text_file.h"

namespace editor {

// Reads the file at path with its format, and checks that an editor's
// document can hold its text. Returns nothing after an error box when the
// file cannot be read ('File "path" does not exist', 'Cannot open file
// "path": Permission denied') or held ('Not enough memory to ' + verb + '
// "path"', verb being "open" or "reload").
std::optional<platform::TextFileContents> ReadSourceFile(const QString& path, const QString& verb);

}  // namespace editor

// The editor's text as the Ada tools see it, and back.
#pragma once

#include <string>

#include <QString>

#include "text_file.h"

class QPlainTextEdit;

namespace editor {

// The whole text of edit with "\n" line ends and every character as typed.
// Note: QPlainTextEdit::toPlainText turns no-break spaces into blanks, which
// would change a Latin-1 file's 0xA0 bytes; the raw text keeps them.
QString EditorText(const QPlainTextEdit& edit);

// text as the bytes of format's encoding, lines ending in "\n", no byte-order
// mark: what the Ada tools are given.
std::string ToolBytes(const platform::TextFileFormat& format, const QString& text);

// Bytes made by the Ada tools, read back in format's encoding.
QString FromToolBytes(const platform::TextFileFormat& format, const std::string& bytes);

}  // namespace editor

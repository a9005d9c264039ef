// The editor's text as the Ada tools see it, and back.
#pragma once

#include <string>

#include <QString>

class QPlainTextEdit;

namespace editor {

// The whole text of edit with "\n" line ends and every character as typed.
// Note: QPlainTextEdit::toPlainText turns no-break spaces into blanks, which
// would change a Latin-1 file's 0xA0 bytes; the raw text keeps them.
QString EditorText(const QPlainTextEdit& edit);

// The text of edit as UTF-8 bytes, lines ending in "\n": what the Ada tools
// are given. Running out of memory for a large text throws std::bad_alloc.
// Note: the tools change ASCII letters and layout only and keep every other
// byte in place, so UTF-8 carries any character through them, also one that
// the file's own encoding (Latin-1, say) could not hold.
std::string ToolBytes(const QPlainTextEdit& edit);

// True when text holds a character that the editor's control cannot keep:
// it makes the line and paragraph separators U+2028 and U+2029 line ends,
// and uses U+FDD0 and U+FDD1 as its own frame marks. Such a text is shown
// read-only, so that saving can never change those characters.
bool HoldsCharactersTheEditorCannotKeep(const QString& text);

// Bytes made by the Ada tools from ToolBytes, read back.
QString FromToolBytes(const std::string& bytes);

}  // namespace editor

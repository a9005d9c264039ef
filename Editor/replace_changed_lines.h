// Putting a new text in an editor by replacing only the lines that changed.
#pragma once

#include <QString>

class QPlainTextEdit;

namespace editor {

// Makes newText the text of edit, replacing only the runs of whole lines
// that differ, as one step that Undo takes back. Lines elsewhere keep their
// layout and colours. Returns false, and changes nothing (the modified flag
// included), when the texts are already equal.
bool ReplaceChangedLines(QPlainTextEdit& edit, const QString& newText);

}  // namespace editor

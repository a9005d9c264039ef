#include "replace_changed_lines.h"

#include <QPlainTextEdit>
#include <QTextCursor>

#include "changed_lines.h"
#include "editor_text.h"

namespace editor {
namespace {

std::u16string_view View(const QString& text)
{
    return {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())};
}

}  // namespace

bool ReplaceChangedLines(QPlainTextEdit& edit, const QString& newText)
{
    const QString oldText = EditorText(edit);
    const ChangedLines change = FindChangedLines(View(oldText), View(newText));
    if (change.Unchanged())
        return false;
    // Note: the editor's positions count a line end as one character, as
    // the "\n" of EditorText does.
    QTextCursor cursor(edit.document());
    cursor.beginEditBlock();
    cursor.setPosition(static_cast<int>(change.oldBegin));
    cursor.setPosition(static_cast<int>(change.oldEnd), QTextCursor::KeepAnchor);
    cursor.insertText(newText.mid(static_cast<qsizetype>(change.newBegin),
                                  static_cast<qsizetype>(change.newEnd - change.newBegin)));
    cursor.endEditBlock();
    return true;
}

}  // namespace editor

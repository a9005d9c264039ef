#include "replace_changed_lines.h"

#include <QPlainTextEdit>
#include <QTextCursor>

#include "changed_lines.h"
#include "editor_text.h"
#include "utf16_view.h"

namespace editor {
namespace {

struct Edit {
    int begin;
    int end;
    QString text;
};

bool EndsLine(QStringView text) { return text.endsWith(QLatin1Char('\n')); }

// The edit that replaces run, chosen so that the line after the run stays
// the same line of the document, keeping its layout and colours: a line end
// that both sides end with is left in place, and a run that only inserts or
// only deletes lines works before the line end in front of it.
Edit EditFor(const ChangedLines& run, const QString& oldText, const QString& newText)
{
    const int begin = static_cast<int>(run.oldBegin);
    const int end = static_cast<int>(run.oldEnd);
    const QStringView replacement =
        QStringView(newText).mid(static_cast<qsizetype>(run.newBegin), static_cast<qsizetype>(run.newEnd - run.newBegin));
    const bool oldEndsLine = end > begin && oldText.at(end - 1) == QLatin1Char('\n');
    const bool newEndsLine = EndsLine(replacement);
    if (oldEndsLine && newEndsLine)
        return {begin, end - 1, replacement.chopped(1).toString()};
    const bool oldLines = end == begin || oldEndsLine;
    const bool newLines = replacement.isEmpty() || newEndsLine;
    if (begin > 0 && oldLines && newLines)
        return {begin - 1, end == begin ? begin - 1 : end - 1,
                replacement.isEmpty() ? QString() : QStringLiteral("\n") + replacement.chopped(1).toString()};
    return {begin, end, replacement.toString()};
}

}  // namespace

bool ReplaceChangedLines(QPlainTextEdit& edit, const QString& newText)
{
    const QString oldText = EditorText(edit);
    const std::vector<ChangedLines> runs = FindChangedLineRuns(platform::Utf16View(oldText), platform::Utf16View(newText));
    if (runs.empty())
        return false;
    // Note: the editor's positions count a line end as one character, as
    // the "\n" of EditorText does. The runs are replaced from the last to
    // the first, so that the old positions of those before stay right.
    QTextCursor cursor(edit.document());
    cursor.beginEditBlock();
    for (auto run = runs.rbegin(); run != runs.rend(); ++run) {
        const Edit change = EditFor(*run, oldText, newText);
        cursor.setPosition(change.begin);
        cursor.setPosition(change.end, QTextCursor::KeepAnchor);
        cursor.insertText(change.text);
    }
    cursor.endEditBlock();
    return true;
}

}  // namespace editor

#include "replace_changed_lines.h"

#include <algorithm>
#include <vector>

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

// The edit narrowed to the characters in which the old and new text differ,
// so that a line whose indentation changes takes in only its new blanks.
Edit Narrowed(const Edit& change, const QString& oldText)
{
    const QStringView before = QStringView(oldText).sliced(change.begin, change.end - change.begin);
    const QStringView after = change.text;
    const qsizetype shorter = std::min(before.size(), after.size());
    qsizetype prefix = 0;
    while (prefix < shorter && before[prefix] == after[prefix])
        ++prefix;
    qsizetype suffix = 0;
    while (suffix < shorter - prefix && before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix])
        ++suffix;
    return {change.begin + static_cast<int>(prefix), change.end - static_cast<int>(suffix),
            after.sliced(prefix, after.size() - prefix - suffix).toString()};
}

// The runs of lines that differ, each cut into the lines it changes in
// place and the lines it inserts or deletes.
std::vector<ChangedLines> LineEdits(const QString& oldText, const QString& newText)
{
    const std::u16string_view before = platform::Utf16View(oldText);
    const std::u16string_view after = platform::Utf16View(newText);
    std::vector<ChangedLines> edits;
    for (const ChangedLines& run : FindChangedLineRuns(before, after)) {
        const std::vector<ChangedLines> paired = PairChangedLines(before, after, run);
        edits.insert(edits.end(), paired.begin(), paired.end());
    }
    return edits;
}

}  // namespace

bool ReplaceChangedLines(QPlainTextEdit& edit, const QString& newText)
{
    const QString oldText = EditorText(edit);
    const std::vector<ChangedLines> edits = LineEdits(oldText, newText);
    if (edits.empty())
        return false;
    // Note: the editor's positions count a line end as one character, as
    // the "\n" of EditorText does. The edits are made from the last to the
    // first, so that the old positions of those before stay right. A line
    // changed in place keeps its block: taking the blocks out and putting
    // new ones in costs the document several times as much. The text of a
    // plain document has one character format, looked up here once rather
    // than again for each edit.
    QTextCursor cursor(edit.document());
    const QTextCharFormat format = cursor.charFormat();
    cursor.beginEditBlock();
    for (auto run = edits.rbegin(); run != edits.rend(); ++run) {
        const Edit change = Narrowed(EditFor(*run, oldText, newText), oldText);
        cursor.setPosition(change.begin);
        cursor.setPosition(change.end, QTextCursor::KeepAnchor);
        if (change.text.isEmpty())
            cursor.removeSelectedText();
        else
            cursor.insertText(change.text, format);
    }
    cursor.endEditBlock();
    return true;
}

}  // namespace editor

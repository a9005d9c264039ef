/*
 * Matches the file a message names against a list by resolved name, and turns a reported line and
 * column into a position in an editor's document.
 */
#include "ErrList/caret_place.h"

#include <QDir>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QTextBlock>

#include "gnat/caret_walk.h"
#include "platform/utf16_view.h"

namespace errlist {
namespace {

// The file's name with links resolved when it exists, else its clean
// absolute name.
QString ResolvedName(const QString& file)
{
    const QFileInfo info(file);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

}  // namespace

int LastSameFile(const QStringList& files, const QString& wanted)
{
    const QString target = ResolvedName(wanted);
    // Searching from the end gives the highest index when a file is listed twice.
    for (int k = int(files.size()) - 1; k >= 0; --k) {
        if (!files[k].isEmpty() && ResolvedName(files[k]) == target)
            return k;
    }
    return -1;
}

void PlaceCaret(QPlainTextEdit& edit, int line, int column)
{
    QTextDocument* document = edit.document();
    const gnat::CaretLine target = gnat::CaretLineFor(line, document->blockCount());
    const QTextBlock block = document->findBlockByNumber(target.index);
    int offset = 0;
    // The column counts TAB stops while the offset counts UTF-16 units: after one leading TAB,
    // column 9 is offset 1. Without a walk the caret stays at offset 0.
    if (target.walkColumn) {
        const QString text = block.text();
        offset = gnat::CaretColumnOffset(platform::Utf16View(text), column);
    }
    QTextCursor cursor(block);
    cursor.setPosition(block.position() + offset);
    edit.setTextCursor(cursor);
}

}  // namespace errlist

#include "IDEmain/source_jump.h"

#include <QDir>
#include <QFileInfo>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QTextBlock>

#include "Editor/edit_child.h"
#include "Editor/message_marks.h"
#include "IDEmain/child_windows.h"
#include "gnat/caret_walk.h"
#include "gnat/project_plan.h"
#include "platform/utf16_view.h"

namespace idemain {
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
    if (target.walkColumn) {
        const QString text = block.text();
        offset = gnat::CaretColumnOffset(platform::Utf16View(text), column);
    }
    QTextCursor cursor(block);
    cursor.setPosition(block.position() + offset);
    edit.setTextCursor(cursor);
}

// A project build's message names its file in full (-gnatef), relative to
// the project's folder (a message on the project file), or by its name
// alone, which is looked up among the project's source folders.
QString SourceJump::Located(const QString& file) const
{
    if (!searchFolders_ || QFileInfo::exists(file))
        return file;
    const auto exists = [](const std::string& path) { return QFileInfo::exists(QString::fromStdString(path)); };
    return QString::fromStdString(gnat::FindInFolders(file.toStdString(), searchFolders_(), exists));
}

// Note: the editor on that very file, links and ".." resolved, letter case
// kept: on Linux Hello.adb and hello.adb are two files. Of several, the last
// in the order of the child windows (the most recently active first) wins.
editor::TEditChild* SourceJump::EditorOn(const QString& file) const
{
    const QList<editor::TEditChild*> editors = children_.Editors();
    QStringList files;
    for (const editor::TEditChild* child : editors)
        files << child->FileName();
    const int found = LastSameFile(files, file);
    return found >= 0 ? editors[found] : nullptr;
}

editor::TEditChild* SourceJump::GoTo(const QString& file, int line, int column, std::optional<int> message)
{
    const QString located = Located(file);
    editor::TEditChild* child = EditorOn(located);
    if (!child) {
        child = children_.OpenChild(located);
        if (!child)
            return nullptr;
        opened_(*child);
    }
    const editor::MessageMarks* marks = editor::MessageMarks::Find(*child->Edit->document());
    if (const std::optional<int> held = marks && message ? marks->LineOf(*message) : std::nullopt)
        line = *held + 1;
    PlaceCaret(*child->Edit, line, column);
    if (child->isMinimized())
        child->showNormal();
    area_.setActiveSubWindow(child);
    child->Edit->setFocus();
    child->Edit->ensureCursorVisible();
    return child;
}

}  // namespace idemain

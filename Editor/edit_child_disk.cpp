// An editor whose file another program changed, replaced or deleted behind
// its back: reloading, asking, and saving over it only when told to.
#include <algorithm>

#include <QScopedValueRollback>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>

#include "Editor/edit_child.h"
#include "Editor/editor_host.h"
#include "Editor/replace_changed_lines.h"
#include "Editor/save_rules.h"
#include "Editor/source_file_read.h"
#include "platform/memory_guard.h"
#include "platform/message_dlg.h"

namespace editor {
namespace {

// Puts the caret on line (0-based) at column, each held to the text.
void PlaceCaret(QPlainTextEdit& edit, int line, int column)
{
    const QTextDocument& document = *edit.document();
    const QTextBlock block = document.findBlockByNumber(std::clamp(line, 0, document.blockCount() - 1));
    QTextCursor cursor(block);
    cursor.setPosition(block.position() + std::clamp(column, 0, block.length() - 1));
    edit.setTextCursor(cursor);
}

}  // namespace

// Note: the box of one check can activate the window again and start
// another check of the same editor; that one does nothing.
void TEditChild::CheckFileOnDisk(bool mayAsk)
{
    if (fileName_.isEmpty() || checkingDisk_)
        return;
    const QScopedValueRollback checking(checkingDisk_, true);
    switch (disk_.Check(fileName_)) {
    // Note: a path that now names a directory or a pipe is left for Save,
    // whose write refuses it with the reason.
    case fileio::DiskVersion::Same:
    case fileio::DiskVersion::NotAFile:
    case fileio::DiskVersion::Unreadable: return;
    case fileio::DiskVersion::Changed: OnChangedOnDisk(mayAsk); return;
    case fileio::DiskVersion::Missing: OnMissingFromDisk(mayAsk); return;
    }
}

void TEditChild::OnChangedOnDisk(bool mayAsk)
{
    if (!Edit->document()->isModified()) {
        ReloadFromDisk();
        return;
    }
    if (!mayAsk || disk_.KeptOver())
        return;
    const auto answer = platform::MessageDlg(QString::fromStdString(ReloadQuestion(fileName_.toStdString())),
                                             platform::MsgKind::Confirmation, platform::mbYes | platform::mbNo,
                                             {QStringLiteral("&Reload"), QStringLiteral("&Keep mine")});
    if (answer == platform::MsgResult::Yes)
        ReloadFromDisk();
    else
        disk_.KeepOverSeen();
}

void TEditChild::OnMissingFromDisk(bool mayAsk)
{
    if (!mayAsk || disk_.MissingTold())
        return;
    disk_.TellMissing();
    Edit->document()->setModified(true);
    platform::MessageDlg(QString::fromStdString(DeletedNotice(fileName_.toStdString())), platform::MsgKind::Warning,
                         platform::mbOK);
}

// Note: read as Open reads, so that the encoding, the line ends and the
// read-only rule are the same; a file that cannot be read or held leaves
// the text as it was, after the error box. Only the changed lines are
// replaced, in one edit block, so one Undo brings the editor's text back.
// The program last built from the old text is out of date.
void TEditChild::ReloadFromDisk()
{
    const std::optional<platform::TextFileContents> contents = ReadSourceFile(fileName_, QStringLiteral("reload"));
    if (!contents)
        return;
    const int line = Edit->textCursor().blockNumber();
    const int column = Edit->textCursor().positionInBlock();
    const int scrolled = Edit->verticalScrollBar()->value();
    if (!platform::RunOrReportNoMemory(QStringLiteral("reload \"%1\"").arg(fileName_),
                                       [&] { ReplaceChangedLines(*Edit, contents->text); }))
        return;
    host_.ResetLastBuilt();
    TakeVersion(*contents);
    PlaceCaret(*Edit, line, column);
    Edit->verticalScrollBar()->setValue(scrolled);
}

bool TEditChild::MaySaveOverDisk()
{
    if (disk_.Check(fileName_) != fileio::DiskVersion::Changed)
        return true;
    return platform::MessageDlg(QString::fromStdString(SaveOverQuestion(fileName_.toStdString())),
                                platform::MsgKind::Confirmation,
                                platform::mbYes | platform::mbNo) == platform::MsgResult::Yes;
}

}  // namespace editor

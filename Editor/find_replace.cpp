#include "find_replace.h"

#include <algorithm>

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include "busy_cursor.h"
#include "find_dialogs.h"
#include "message_dlg.h"
#include "search_steps.h"
#include "utf16_view.h"

namespace editor {
namespace {

QString Quoted(const QString& text) { return QLatin1Char('"') + text + QLatin1Char('"'); }

platform::MsgResult Ask(const QString& findText, platform::MsgButtons buttons)
{
    return platform::MessageDlg(QStringLiteral("Replace this occurrence of ") + Quoted(findText) +
                                    QLatin1Char('?'),
                                platform::MsgKind::Confirmation, buttons);
}

ReplaceAnswer AnswerOf(platform::MsgResult result)
{
    switch (result) {
    case platform::MsgResult::Yes: return ReplaceAnswer::Yes;
    case platform::MsgResult::All: return ReplaceAnswer::All;
    case platform::MsgResult::No: return ReplaceAnswer::No;
    default: return ReplaceAnswer::Cancel;
    }
}

// The document position of the first occurrence of pattern at start or
// later, or npos. Note: the search walks the lines from start, so that a
// search near the caret, and so every step of a Replace All, costs what it
// reads rather than a copy of the whole text. Only a pattern that itself
// holds a line end (pasted into the field) is searched in the whole raw
// text, in which every line end counts as one character, as the document's
// positions do.
std::size_t FindInDocument(const QTextDocument& document, const QString& pattern, int start)
{
    constexpr QChar kLineEnd = QChar::ParagraphSeparator;
    if (pattern.contains(kLineEnd)) {
        const QString text = document.toRawText();
        return FindForward(platform::Utf16View(text), platform::Utf16View(pattern), static_cast<std::size_t>(start));
    }
    for (QTextBlock block = document.findBlock(start); block.isValid(); block = block.next()) {
        const int offset = std::max(0, start - block.position());
        const QString line = block.text();
        const std::size_t match =
            FindForward(platform::Utf16View(line), platform::Utf16View(pattern), static_cast<std::size_t>(offset));
        if (match != std::u16string_view::npos)
            return static_cast<std::size_t>(block.position()) + match;
    }
    return std::u16string_view::npos;
}

}  // namespace

FindReplace::FindReplace(QPlainTextEdit& edit)
    : edit_(edit), findDialog_(new platform::FindDialog(&edit)), replaceDialog_(new platform::ReplaceDialog(&edit))
{
    connect(findDialog_, &platform::FindDialog::Find, this, [this] {
        emit DialogPressed();
        OnFind(*findDialog_);
    });
    connect(replaceDialog_, &platform::ReplaceDialog::Find, this, [this] {
        emit DialogPressed();
        OnFind(*replaceDialog_);
    });
    connect(replaceDialog_, &platform::ReplaceDialog::Replace, this, [this] {
        emit DialogPressed();
        OnReplace(*replaceDialog_);
    });
}

void FindReplace::FindMenuClick()
{
    ShowNotFound = true;
    findDialog_->Execute();
}

void FindReplace::ReplaceMenuClick()
{
    ShowNotFound = true;
    FindDone = false;
    replaceDialog_->Execute();
}

void FindReplace::FindAgainMenuClick()
{
    if (!lastSearched_) {
        FindMenuClick();
        return;
    }
    ShowNotFound = true;
    OnFind(*lastSearched_);
}

void FindReplace::OnFind(platform::FindDialog& sender)
{
    lastSearched_ = &sender;
    const QString findText = sender.FindText();
    const int start = edit_.textCursor().selectionStart() + 1;
    std::size_t match;
    {
        platform::BusyCursor busy;
        match = FindInDocument(*edit_.document(), findText, start);
    }
    Found = match != std::u16string_view::npos;
    if (Found) {
        QTextCursor cursor(edit_.document());
        cursor.setPosition(static_cast<int>(match));
        cursor.setPosition(static_cast<int>(match + static_cast<std::size_t>(findText.size())), QTextCursor::KeepAnchor);
        edit_.setTextCursor(cursor);
        edit_.ensureCursorVisible();
    } else if (ShowNotFound) {
        ReportNotFound(findText);
    }
    FindDone = true;
}

// Note: the match a Find Next selected is replaced without a question only
// while it is still the selection; once the user has moved the caret or
// selected other text, this press finds and asks as a first one does, so
// that the replacement never lands on text that was not found. After a
// Find Next that found nothing the press only reports that again.
void FindReplace::OnReplace(platform::ReplaceDialog& sender)
{
    const bool searched = FindDone && (!Found || SelectionIsAMatch(sender.FindText()));
    if (!searched)
        OnFind(sender);
    if (!Found)
        ReportNotFound(sender.FindText());
    else if (sender.ReplaceAllFlag())
        ReplaceAll(sender);
    else if (searched || Ask(sender.FindText(), platform::mbYes | platform::mbNo) == platform::MsgResult::Yes)
        ReplaceSelection(sender.ReplaceText());
    FindDone = false;
}

void FindReplace::ReplaceAll(platform::ReplaceDialog& sender)
{
    sender.close();
    ShowNotFound = false;
    ReplaceAllTally tally;
    // Every replacement after the first joins its undo step, so that one Undo
    // takes back the whole Replace All.
    UndoStep step = UndoStep::New;
    while (Found && !tally.Cancelled()) {
        if (!tally.Asks()) {
            ReplaceSelectedAndLater(sender.FindText(), sender.ReplaceText(), tally, step);
            break;
        }
        const ReplaceAnswer answer = AnswerOf(Ask(sender.FindText(), platform::mbYesNoCancel | platform::mbAll));
        if (tally.Take(answer)) {
            ReplaceSelection(sender.ReplaceText(), step);
            step = UndoStep::JoinPrevious;
        }
        if (!tally.Cancelled())
            OnFind(sender);
    }
    platform::MessageDlg(QString::fromStdString(SearchCompleteMessage(tally.Count())),
                         platform::MsgKind::Information, platform::mbOK);
}

// The selected occurrence and every later one are replaced through a cursor
// of the document, not by selecting each one in the editor, which would
// scroll to it and lay out the lines around it. Each search starts one
// character after the replacement before it, as a Find Next from there
// does. At the end the last replacement is selected.
void FindReplace::ReplaceSelectedAndLater(const QString& findText, const QString& replacement,
                                          ReplaceAllTally& tally, UndoStep step)
{
    QTextCursor cursor = edit_.textCursor();
    if (step == UndoStep::JoinPrevious)
        cursor.joinPreviousEditBlock();
    else
        cursor.beginEditBlock();
    std::size_t match = 0;
    do {
        tally.Take(ReplaceAnswer::All);
        cursor.insertText(replacement);
        match = FindInDocument(*edit_.document(), findText, cursor.position() + 1);
        if (match != std::u16string_view::npos) {
            cursor.setPosition(static_cast<int>(match));
            cursor.setPosition(static_cast<int>(match) + static_cast<int>(findText.size()), QTextCursor::KeepAnchor);
        }
    } while (match != std::u16string_view::npos);
    cursor.endEditBlock();
    const int end = cursor.position();
    cursor.setPosition(end - static_cast<int>(replacement.size()));
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    edit_.setTextCursor(cursor);
    Found = false;
}

bool FindReplace::SelectionIsAMatch(const QString& findText) const
{
    const QString selected = edit_.textCursor().selectedText();
    return selected.size() == findText.size() &&
           FindForward(platform::Utf16View(selected), platform::Utf16View(findText), 0) == 0;
}

void FindReplace::ReportNotFound(const QString& findText)
{
    platform::MessageDlg(QStringLiteral("Search string ") + Quoted(findText) + QStringLiteral(" not found"),
                         platform::MsgKind::Information, platform::mbOK);
}

void FindReplace::ReplaceSelection(const QString& replacement, UndoStep step)
{
    QTextCursor cursor = edit_.textCursor();
    if (step == UndoStep::JoinPrevious)
        cursor.joinPreviousEditBlock();
    else
        cursor.beginEditBlock();
    cursor.insertText(replacement);
    cursor.endEditBlock();
    edit_.setTextCursor(cursor);
}

}  // namespace editor

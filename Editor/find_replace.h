// Find and Replace on one editor's text: its Find and Replace dialogs, the
// three flags that tie a Find Next to the Replace after it, and the
// questions and reports of Replace and Replace All.
#pragma once

#include <QObject>

class QPlainTextEdit;

namespace platform {
class FindDialog;
class ReplaceDialog;
}  // namespace platform

namespace editor {

class ReplaceAllTally;

class FindReplace : public QObject {
    Q_OBJECT

public:
    // Works on edit, which owns the two dialogs; edit outlives this object.
    explicit FindReplace(QPlainTextEdit& edit);

    // A failed search is reported by a message box.
    bool ShowNotFound = false;
    // A search has run since the Replace command or the last Replace press.
    bool FindDone = false;
    // The last search found a match, which is now the selection.
    bool Found = false;

    platform::FindDialog& FindDialog() { return *findDialog_; }
    platform::ReplaceDialog& ReplaceDialog() { return *replaceDialog_; }

    void FindMenuClick();
    void ReplaceMenuClick();
    // Edit > Find Again: the last search of either dialog once more, for
    // its find text as it stands, whether the dialog is shown or not; a
    // failed search is reported as after the Find command. With no search
    // yet, the Find command.
    void FindAgainMenuClick();
    // One search for the find text of sender, forward from one character
    // after the start of the selection.
    void OnFind(platform::FindDialog& sender);
    // The Replace and Replace All buttons of sender.
    void OnReplace(platform::ReplaceDialog& sender);

signals:
    // A button of either dialog was pressed and is about to search or
    // replace in the text.
    void DialogPressed();

private:
    // The selection is an occurrence of findText.
    bool SelectionIsAMatch(const QString& findText) const;
    void ReportNotFound(const QString& findText);
    void ReplaceAll(platform::ReplaceDialog& sender);
    enum class UndoStep { New, JoinPrevious };
    // Replace All once the answer is All: replaces the selected occurrence
    // and every one after it in the undo step that step begins or joins,
    // counting each in tally.
    void ReplaceSelectedAndLater(const QString& findText, const QString& replacement, ReplaceAllTally& tally,
                                 UndoStep step);
    // Replaces the selection by replacement, as an undo step of its own or
    // as part of the step before it.
    void ReplaceSelection(const QString& replacement, UndoStep step = UndoStep::New);

    QPlainTextEdit& edit_;
    platform::FindDialog* findDialog_;
    platform::ReplaceDialog* replaceDialog_;
    // The dialog whose find text the last search looked for, if any.
    platform::FindDialog* lastSearched_ = nullptr;
};

}  // namespace editor

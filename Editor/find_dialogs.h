// Our modeless Find and Replace dialogs: a find text, a replacement text,
// and the buttons Find Next, Replace, Replace All and Cancel. Searching is
// always forward and ignores case, so there is no match-case, whole-word or
// direction control. RETURN and F3 are Find Next, Esc closes the dialog.
#pragma once

#include <QDialog>

class QGridLayout;
class QLineEdit;
class QPushButton;

namespace platform {

class FindDialog : public QDialog {
    Q_OBJECT

public:
    explicit FindDialog(QWidget* parent);

    QString FindText() const;
    void SetFindText(const QString& text);
    // Shows the dialog, or brings it to the front when it is shown already,
    // with the find text selected for typing over.
    void Execute();

    QLineEdit* FindField = nullptr;
    QPushButton* FindNextButton = nullptr;
    QPushButton* CancelButton = nullptr;

signals:
    // Find Next was pressed.
    void Find();

protected:
    FindDialog(QWidget* parent, const QString& title);
    // The grid the fields and buttons stand in; a derived dialog adds rows.
    QGridLayout* Grid() const { return grid_; }
    virtual void UpdateButtons();

private:
    QGridLayout* grid_ = nullptr;
};

class ReplaceDialog : public FindDialog {
    Q_OBJECT

public:
    explicit ReplaceDialog(QWidget* parent);

    QString ReplaceText() const;
    void SetReplaceText(const QString& text);
    // Set while the press being handled is one of Replace All.
    bool ReplaceAllFlag() const { return replaceAll_; }
    // Enables Replace and Replace All (when there is a find text), or
    // disables them for a text that may not change; Find Next stays.
    void SetReplacing(bool allowed);

    QLineEdit* ReplaceField = nullptr;
    QPushButton* ReplaceButton = nullptr;
    QPushButton* ReplaceAllButton = nullptr;

signals:
    // Replace or Replace All was pressed; ReplaceAllFlag tells which.
    void Replace();

protected:
    void UpdateButtons() override;

private:
    void Press(bool all);

    bool replaceAll_ = false;
    bool replacing_ = true;
};

}  // namespace platform

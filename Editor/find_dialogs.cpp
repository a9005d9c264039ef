/*
 * Builds the two dialogs and turns their button presses into the signals Find and Replace; the
 * searching is left to whoever connects to them. The Replace dialog adds a row and two buttons to
 * the grid its base class laid out. Each change of the find text runs the virtual UpdateButtons,
 * which decides what can be pressed.
 */
#include "Editor/find_dialogs.h"

#include <QAction>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace platform {

FindDialog::FindDialog(QWidget* parent) : FindDialog(parent, tr("Find")) {}

FindDialog::FindDialog(QWidget* parent, const QString& title) : QDialog(parent)
{
    setWindowTitle(title);
    setModal(false);
    grid_ = new QGridLayout(this);
    auto* label = new QLabel(tr("Fi&nd what:"), this);
    FindField = new QLineEdit(this);
    label->setBuddy(FindField);
    grid_->addWidget(label, 0, 0);
    grid_->addWidget(FindField, 0, 1);

    FindNextButton = new QPushButton(tr("&Find Next"), this);
    FindNextButton->setDefault(true);
    CancelButton = new QPushButton(tr("Cancel"), this);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(FindNextButton);
    buttons->addStretch();
    buttons->addWidget(CancelButton);
    // The buttons' column spans rows 0 to 2, so a row of fields added at row 1 stands beside it.
    grid_->addLayout(buttons, 0, 2, 3, 1);
    grid_->setColumnMinimumWidth(1, 200);

    // F3, Find Again in the editor, is Find Next while the dialog has the keys.
    auto* findAgain = new QAction(this);
    findAgain->setShortcut(QKeySequence(Qt::Key_F3));
    addAction(findAgain);
    // Going through click() keeps F3 inert while Find Next is disabled, since a disabled button
    // ignores it.
    connect(findAgain, &QAction::triggered, FindNextButton, &QPushButton::click);

    connect(FindNextButton, &QPushButton::clicked, this, &FindDialog::Find);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(FindField, &QLineEdit::textChanged, this, [this] { UpdateButtons(); });
    // During this constructor the call reaches only FindDialog's version, so a derived dialog must
    // call its own once its buttons exist.
    UpdateButtons();
}

QString FindDialog::FindText() const { return FindField->text(); }

void FindDialog::SetFindText(const QString& text) { FindField->setText(text); }

void FindDialog::Execute()
{
    show();
    raise();
    activateWindow();
    FindField->setFocus();
    FindField->selectAll();
}

// Note: with no find text there is nothing to look for, so the buttons that
// search wait until some is typed.
void FindDialog::UpdateButtons() { FindNextButton->setEnabled(!FindField->text().isEmpty()); }

ReplaceDialog::ReplaceDialog(QWidget* parent) : FindDialog(parent, tr("Replace"))
{
    auto* label = new QLabel(tr("Re&place with:"), this);
    ReplaceField = new QLineEdit(this);
    label->setBuddy(ReplaceField);
    Grid()->addWidget(label, 1, 0);
    Grid()->addWidget(ReplaceField, 1, 1);

    ReplaceButton = new QPushButton(tr("&Replace"), this);
    ReplaceAllButton = new QPushButton(tr("Replace &All"), this);
    // The unchecked cast relies on the base constructor putting a QVBoxLayout at row 0, column 2.
    // Indexes 1 and 2 fall between Find Next at 0 and the stretch, leaving Cancel last.
    auto* buttons = static_cast<QVBoxLayout*>(Grid()->itemAtPosition(0, 2)->layout());
    buttons->insertWidget(1, ReplaceButton);
    buttons->insertWidget(2, ReplaceAllButton);
    // Without this, TAB would reach the replacement field only after the base dialog's buttons,
    // which were created earlier.
    setTabOrder(FindField, ReplaceField);

    connect(ReplaceButton, &QPushButton::clicked, this, [this] { Press(false); });
    connect(ReplaceAllButton, &QPushButton::clicked, this, [this] { Press(true); });
    UpdateButtons();
}

QString ReplaceDialog::ReplaceText() const { return ReplaceField->text(); }

void ReplaceDialog::SetReplaceText(const QString& text) { ReplaceField->setText(text); }

void ReplaceDialog::SetReplacing(bool allowed)
{
    // Kept in a member so that later typing in the find field doesn't enable the buttons again.
    replacing_ = allowed;
    UpdateButtons();
}

void ReplaceDialog::UpdateButtons()
{
    FindDialog::UpdateButtons();
    ReplaceButton->setEnabled(replacing_ && FindNextButton->isEnabled());
    ReplaceAllButton->setEnabled(replacing_ && FindNextButton->isEnabled());
}

void ReplaceDialog::Press(bool all)
{
    // The flag holds only during the emit, so a slot must read it in a direct connection; a queued
    // one would find false.
    replaceAll_ = all;
    emit Replace();
    replaceAll_ = false;
}

}  // namespace platform

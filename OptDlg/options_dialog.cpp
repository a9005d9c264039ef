/*
 * Builds the Options dialog in code and carries the option values through it. Edit keeps the
 * caller's values in current_ and runs the dialog; showEvent has OnActivate fill the widgets from
 * them, and Edit reads the widgets back when exec returns. The lists work by position: their
 * indexes are the stored values or are turned into them, so the order of their entries is part of
 * the code's logic.
 */
#include "OptDlg/options_dialog.h"

#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "platform/dialogs.h"
#include "settings/settings_values.h"

namespace optdlg {
namespace {

// Makes a widget and sets its object name. It has no parent until a layout takes it, so each
// widget made here must be put into a layout to be shown and owned by the dialog.
template <typename Widget, typename... Args>
Widget* Named(const char* name, Args&&... args)
{
    auto* widget = new Widget(std::forward<Args>(args)...);
    widget->setObjectName(QLatin1String(name));
    return widget;
}

}  // namespace

TOptions::TOptions(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Options"));
    setWindowTitle(QStringLiteral("Options"));
    // CustomizeWindowHint drops the default window buttons, leaving just the title and the close
    // button named here.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    BuildEditorGroup();
    BuildReformatGroup();
    BuildCompilerGroup();

    OKButton = Named<QPushButton>("OKButton", QStringLiteral("OK"));
    OKButton->setDefault(true);
    CancelButton = Named<QPushButton>("CancelButton", QStringLiteral("Cancel"));
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(OKButton);
    buttons->addStretch(1);
    buttons->addWidget(CancelButton);
    buttons->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(EditorGroup);
    layout->addWidget(ReformatGroup);
    layout->addWidget(CompilerGroup);
    layout->addLayout(buttons);
    // Holds the dialog at the size its contents ask for, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Creation: the first entry of both lists.
    Optimisation->setCurrentIndex(0);
    IdentStyle->setCurrentIndex(0);
}

void TOptions::BuildEditorGroup()
{
    EditorGroup = Named<QGroupBox>("EditorGroup", QStringLiteral("Editor Options"));
    UseTabs = Named<QCheckBox>("UseTabs", QStringLiteral("Use tab characters"));
    TabLabel = Named<QLabel>("TabLabel", QStringLiteral("Tab size: "));
    TabLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    TabEdit = Named<QLineEdit>("TabEdit");
    TabEdit->setMaxLength(1);
    TabEdit->setFixedWidth(TabEdit->fontMetrics().horizontalAdvance(QStringLiteral("00")) + 16);
    TabLabel->setBuddy(TabEdit);
    FontButton = Named<QPushButton>("FontButton", QStringLiteral("Font..."));
    // An auto-default button takes Enter over from OK while it has the focus; this leaves Enter
    // with OK.
    FontButton->setAutoDefault(false);
    connect(FontButton, &QPushButton::clicked, this, &TOptions::FontButtonClick);
    // textEdited comes from the user's edits and not from setText, so ShowTabSize can set a longer
    // text without calling this slot.
    connect(TabEdit, &QLineEdit::textEdited, this, &TOptions::LimitTabEditToItsText);

    auto* row = new QHBoxLayout(EditorGroup);
    row->addWidget(UseTabs);
    row->addStretch(1);
    row->addWidget(TabLabel);
    row->addWidget(TabEdit);
    row->addStretch(1);
    row->addWidget(FontButton);
}

void TOptions::BuildReformatGroup()
{
    ReformatGroup = Named<QGroupBox>("ReformatGroup", QStringLiteral("Reformatter Options"));
    StyleLabel = Named<QLabel>("StyleLabel", QStringLiteral("Identifier Style:"));
    IdentStyle = Named<QComboBox>("IdentStyle");
    IdentStyle->setEditable(true);
    // Typed text must not become an entry on Enter, or IdentStyleIndex would find it in the list
    // and give it an index of its own.
    IdentStyle->setInsertPolicy(QComboBox::NoInsert);
    // ShowChoices uses an identStyle value as an index here, and OnChange takes entry 0 to be
    // Mixed_Case, so a new order needs changes in both.
    IdentStyle->addItems({QStringLiteral("Mixed_Case"), QStringLiteral("UPPER_CASE"), QStringLiteral("lower_case"),
                          QStringLiteral("(No change)")});
    StyleLabel->setBuddy(IdentStyle);
    KeepCapitals = Named<QCheckBox>("KeepCapitals", QStringLiteral("Preserve existing capitalisation"));
    KeepCapitals->setChecked(true);
    // Connected after KeepCapitals is made, because OnChange uses it. Both signals are needed:
    // typing changes the text while the current index can stay the same.
    connect(IdentStyle, &QComboBox::currentIndexChanged, this, &TOptions::OnChange);
    connect(IdentStyle, &QComboBox::editTextChanged, this, &TOptions::OnChange);

    auto* grid = new QGridLayout(ReformatGroup);
    grid->addWidget(StyleLabel, 0, 0);
    grid->addWidget(IdentStyle, 0, 1);
    grid->setColumnStretch(2, 1);
    grid->addWidget(KeepCapitals, 1, 0, 1, 3);
}

void TOptions::BuildCompilerGroup()
{
    CompilerGroup = Named<QGroupBox>("CompilerGroup", QStringLiteral("Compiler Options"));
    Overflow = Named<QCheckBox>("Overflow", QStringLiteral("Suppress overflow checks"));
    NoChecks = Named<QCheckBox>("NoChecks", QStringLiteral("Suppress run-time checks"));
    Recompile = Named<QCheckBox>("Recompile", QStringLiteral("Recompile everything"));
    DebugInfo = Named<QCheckBox>("DebugInfo", QStringLiteral("Include debug information"));
    Ada83 = Named<QCheckBox>("Ada83", QStringLiteral("Compile as Ada 83"));
    Inlining = Named<QCheckBox>("Inlining", QStringLiteral("Allow inlining"));
    Assertions = Named<QCheckBox>("Assertions", QStringLiteral("Enable assertions"));
    Warnings = Named<QCheckBox>("Warnings", QStringLiteral("Treat warnings as errors"));
    OptimiseLabel = Named<QLabel>("OptimiseLabel", QStringLiteral("Optimisation: "));
    Optimisation = Named<QComboBox>("Optimisation");
    // The index of an entry is the Optimisation value itself, from 0 for None to 3 for High.
    Optimisation->addItems({QStringLiteral("None"), QStringLiteral("Low"), QStringLiteral("Medium"),
                            QStringLiteral("High")});
    Optimisation->setMaxVisibleItems(4);
    OptimiseLabel->setBuddy(Optimisation);

    auto* grid = new QGridLayout(CompilerGroup);
    QCheckBox* const left[] = {Overflow, NoChecks, Recompile, DebugInfo};
    QCheckBox* const right[] = {Ada83, Inlining, Assertions, Warnings};
    for (int row = 0; row < 4; ++row) {
        // The left boxes span columns 0 and 1, which the last row divides between the label and
        // the list.
        grid->addWidget(left[row], row, 0, 1, 2);
        grid->addWidget(right[row], row, 2);
    }
    grid->addWidget(OptimiseLabel, 4, 0);
    grid->addWidget(Optimisation, 4, 1);
    grid->setColumnStretch(1, 1);
}

TOptions::Result TOptions::Edit(const OptionValues& current)
{
    // Must come before exec, which shows the dialog and so fills the widgets from current_.
    current_ = current;
    Result result{exec() == QDialog::Accepted, current};
    // The reformatter and compiler choices are read back on Cancel too; only the editor settings
    // below depend on OK.
    result.values.reformat = CurrentReformatChoices();
    result.values.compiler = CurrentCompilerOptions();
    if (!result.accepted)
        return result;
    platform::EditorSettings& edited = result.values.editor;
    edited.useTabs = UseTabs->isChecked();
    // Text that gives no number keeps the tab size the dialog was opened with.
    edited.tabSize = platform::ParseWholeNumber(TabEdit->text().toStdString()).value_or(current.editor.tabSize);
    // Without a newly chosen font the result keeps the caller's font untouched; a chosen one is
    // always marked as fixed pitch.
    if (fontChanged_) {
        edited.font = chosenFont_;
        edited.font.setFixedPitch(true);
    }
    return result;
}

// Gives the entry whose text stands in the field, or -1 for other text. The current index alone is
// not enough: with Mixed_Case chosen and its last letter deleted the index can still be 0, but the
// texts differ and the result is -1.
int TOptions::IdentStyleIndex() const
{
    const int index = IdentStyle->currentIndex();
    if (index < 0 || IdentStyle->currentText() != IdentStyle->itemText(index))
        return -1;
    return index;
}

ReformatChoices TOptions::CurrentReformatChoices() const
{
    return {adatools::IdentifierStyleAt(IdentStyleIndex()), KeepCapitals->isChecked()};
}

CompilerOptions TOptions::CurrentCompilerOptions() const
{
    CompilerOptions options;
    options.SuppressOverflow = Overflow->isChecked();
    options.NoChecks = NoChecks->isChecked();
    options.Recompile = Recompile->isChecked();
    options.DebugInfo = DebugInfo->isChecked();
    options.Ada83 = Ada83->isChecked();
    options.Inlining = Inlining->isChecked();
    options.Assertions = Assertions->isChecked();
    options.Warnings = Warnings->isChecked();
    options.Optimisation = Optimisation->currentIndex();
    return options;
}

void TOptions::ShowChoices(const ReformatChoices& reformat, const CompilerOptions& compiler)
{
    // Typed text that is no entry can already stand for the style wanted; leaving the index alone
    // then keeps that text in the field.
    if (CurrentReformatChoices().identStyle != reformat.identStyle)
        IdentStyle->setCurrentIndex(reformat.identStyle);
    KeepCapitals->setChecked(reformat.keepCapitals);
    Overflow->setChecked(compiler.SuppressOverflow);
    NoChecks->setChecked(compiler.NoChecks);
    Recompile->setChecked(compiler.Recompile);
    DebugInfo->setChecked(compiler.DebugInfo);
    Ada83->setChecked(compiler.Ada83);
    Inlining->setChecked(compiler.Inlining);
    Assertions->setChecked(compiler.Assertions);
    Warnings->setChecked(compiler.Warnings);
    Optimisation->setCurrentIndex(compiler.Optimisation);
}

// Fills and places the dialog at each showing, before the base class handles the event, so edits
// left from an earlier showing do not come back.
void TOptions::showEvent(QShowEvent* event)
{
    OnActivate();
    CentreOnScreen();
    QDialog::showEvent(event);
}

// Places the dialog at the centre of its screen at every showing. Note: once
// moved, a dialog is no longer put over its parent by Qt.
void TOptions::CentreOnScreen()
{
    QRect frame = frameGeometry();
    // The frame is centred, not the contents, because move sets the frame's corner;
    // availableGeometry leaves out the desktop's panels.
    frame.moveCenter(screen()->availableGeometry().center());
    move(frame.topLeft());
}

void TOptions::OnActivate()
{
    ShowTabSize(current_.editor.tabSize);
    UseTabs->setChecked(current_.editor.useTabs);
    ReformatChoices reformat = current_.reformat;
    // The box starts checked at each showing, whatever the caller's values say.
    reformat.keepCapitals = true;
    ShowChoices(reformat, current_.compiler);
    // Forgets a font chosen in an earlier showing, so that OK does not apply it now.
    fontChanged_ = false;
}

// Note: a stored tab size can have more digits than the user may type ("0x10"
// in the settings reads as 16). The field shows it whole, so that OK keeps
// it; the one-character limit comes back as soon as the user edits the text.
void TOptions::ShowTabSize(int tabSize)
{
    const QString text = QString::number(tabSize);
    // The limit must be raised first, since setText cuts its text to the limit: 16 would otherwise
    // show as "1".
    LimitTabEditToItsText(text);
    TabEdit->setText(text);
}

void TOptions::LimitTabEditToItsText(const QString& text)
{
    // Typing can only lower the limit: "16" allows two characters, and after one is deleted just
    // one. The floor of 1 lets an emptied field take a digit again.
    TabEdit->setMaxLength(static_cast<int>(std::max(qsizetype(1), text.size())));
}

// Capitals matter only for Mixed_Case, entry 0. A disabled box keeps its check mark, and
// CurrentReformatChoices still reads it.
void TOptions::OnChange() { KeepCapitals->setEnabled(IdentStyleIndex() == 0); }

void TOptions::FontButtonClick()
{
    // The font waits in chosenFont_ until Edit applies it on OK; when none comes back, an earlier
    // choice stands.
    if (const auto font = platform::GetFixedFont(this, current_.editor.font)) {
        chosenFont_ = *font;
        fontChanged_ = true;
    }
}

}  // namespace optdlg

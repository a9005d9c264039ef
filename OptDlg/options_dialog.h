// The Options dialog: it edits the editor settings, which OK gives back,
// and holds the reformatter and compiler choices, whose only store is its
// controls. Tests find its controls by their object names.
#pragma once

#include <optional>

#include <QDialog>
#include <QFont>

#include "OptDlg/option_values.h"
#include "settings/editor_settings.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace optdlg {

class TOptions : public QDialog {
    Q_OBJECT

public:
    explicit TOptions(QWidget* parent = nullptr);

    // Shows the dialog modally, loaded with current. OK gives the editor
    // settings it then shows: use of tabs, the tab size typed (the old one
    // when the text is no number) and the font chosen with "Font..." (the
    // old one when none was); Cancel gives nothing.
    std::optional<platform::EditorSettings> Edit(const platform::EditorSettings& current);
    // A font was chosen with "Font..." during the last showing, even one
    // equal to the font it had.
    bool FontChosen() const { return fontChanged_; }

    // The reformatter and compiler choices as the controls hold them now.
    ReformatChoices CurrentReformatChoices() const;
    CompilerOptions CurrentCompilerOptions() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void BuildEditorGroup();
    void BuildReformatGroup();
    void BuildCompilerGroup();
    void OnActivate();
    void CentreOnScreen();
    // Shows tabSize in TabEdit, and lets typing shorten it but never lengthen
    // it beyond one character.
    void ShowTabSize(int tabSize);
    void LimitTabEditToItsText(const QString& text);
    // The index of the selected identifier style (adatools::IdentifierStyleAt
    // gives the style), or -1 when the field holds typed text that is no entry.
    int IdentStyleIndex() const;
    void OnChange();
    void FontButtonClick();

    QGroupBox* EditorGroup;
    QCheckBox* UseTabs;
    QLabel* TabLabel;
    QLineEdit* TabEdit;
    QPushButton* FontButton;

    QGroupBox* ReformatGroup;
    QLabel* StyleLabel;
    QComboBox* IdentStyle;
    QCheckBox* KeepCapitals;

    QGroupBox* CompilerGroup;
    QCheckBox* Overflow;
    QCheckBox* NoChecks;
    QCheckBox* Recompile;
    QCheckBox* DebugInfo;
    QCheckBox* Ada83;
    QCheckBox* Inlining;
    QCheckBox* Assertions;
    QCheckBox* Warnings;
    QLabel* OptimiseLabel;
    QComboBox* Optimisation;

    QPushButton* OKButton;
    QPushButton* CancelButton;

    // The settings of the current showing, and the font chosen in it.
    platform::EditorSettings current_;
    bool fontChanged_ = false;
    QFont chosenFont_;
};

}  // namespace optdlg

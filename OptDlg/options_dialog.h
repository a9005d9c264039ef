// The Options dialog: it maps the option values to its controls and back.
// OK gives the editor settings; the reformatter and compiler choices are
// given back whether it closes with OK or Cancel, as the controls carry
// their changes from one showing to the next. Tests find its controls by
// their object names.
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

    struct Result {
        bool accepted = false;  // closed with OK
        OptionValues values;
    };
    // Shows the dialog modally, loaded with current ("Preserve existing
    // capitalisation" ticked again, as at every showing). Gives the values
    // it then shows: on OK the editor settings (use of tabs, the tab size
    // typed, the old one when the text is no number, and the font chosen
    // with "Font...", the old one when none was), on Cancel current's; the
    // reformatter and compiler choices in either case.
    Result Edit(const OptionValues& current);
    // A font was chosen with "Font..." during the last showing, even one
    // equal to the font it had.
    bool FontChosen() const { return fontChanged_; }

    // The reformatter and compiler choices as the controls hold them now.
    ReformatChoices CurrentReformatChoices() const;
    CompilerOptions CurrentCompilerOptions() const;
    // The controls show choices; typed text in the style field stays while
    // it gives the same style.
    void ShowChoices(const ReformatChoices& reformat, const CompilerOptions& compiler);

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

    // The values of the current showing, and the font chosen in it.
    OptionValues current_;
    bool fontChanged_ = false;
    QFont chosenFont_;
};

}  // namespace optdlg

// The Options dialog: the editor settings it takes over on OK, and the
// reformatter and compiler options, whose only store is its controls.
#pragma once

#include <QDialog>
#include <QFont>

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

    // The main window's editor settings that the next showing loads.
    void SetEditorSettings(int tabSize, bool useTabs, const QFont& editorFont);

    // The index of the selected identifier style (adatools::IdentifierStyleAt
    // gives the style), or -1 when the field holds typed text that is no entry.
    int IdentStyleIndex() const;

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

    // A font was chosen with "Font..." during the current showing; the font.
    bool FontChanged = false;
    QFont ChosenFont;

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
    void OnChange();
    void FontButtonClick();

    int tabSize_ = 2;
    bool useTabs_ = true;
    QFont editorFont_;
};

}  // namespace optdlg

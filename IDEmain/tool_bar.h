// The main window's tool bar: a panel of 14 buttons, sized from the screen's
// DPI, each with a theme icon (or the program's own) and its hint as tooltip.
#pragma once

#include <QFrame>

class QToolButton;

namespace idemain {

class TToolBar : public QFrame {
    Q_OBJECT

public:
    explicit TToolBar(QWidget* parent = nullptr);

    // Sizes the bar and places its buttons for dpi (logical dots per inch).
    void SizeForScreen(int dpi);

    QToolButton* NewButton;
    QToolButton* OpenButton;
    QToolButton* SaveButton;
    QToolButton* PrintButton;
    QToolButton* CutButton;
    QToolButton* CopyButton;
    QToolButton* PasteButton;
    QToolButton* FindButton;
    QToolButton* ReplaceButton;
    QToolButton* RunButton;
    QToolButton* BuildButton;
    QToolButton* CompileButton;
    QToolButton* HaltButton;
    QToolButton* HelpButton;

private:
    QToolButton* AddButton(const char* name, const QString& hint, const char* themeIcon, const char* fallback);
};

}  // namespace idemain

// The main window's tool bar: a panel of 14 buttons, sized from the screen's
// DPI, each with a theme icon (or the program's own) and its hint as tooltip.
// Each button shows and runs a command (QToolButton::setDefaultAction), so
// its enabled state is always the command's.
#pragma once

#include <QFrame>

class QAction;
class QToolButton;

namespace idemain {

struct FrameMenus;

class TToolBar : public QFrame {
    Q_OBJECT

public:
    // The Run, Build, Compile, Halt and Help buttons share frame's menu items.
    explicit TToolBar(const FrameMenus& frame, QWidget* parent = nullptr);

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

    // The commands of the file and edit buttons. Note: they are the bar's
    // own, not the File and Edit items of the main window's menus, whose
    // shortcuts every editor's menus repeat; a shortcut held by two visible
    // commands at once would run neither.
    QAction* NewCommand;
    QAction* OpenCommand;
    QAction* SaveCommand;
    QAction* PrintCommand;
    QAction* CutCommand;
    QAction* CopyCommand;
    QAction* PasteCommand;
    QAction* FindCommand;
    QAction* ReplaceCommand;

private:
    QToolButton* AddButton(const char* name, QAction* command, const QString& hint, const char* themeIcon,
                           const char* fallback);
    QAction* AddCommand(const char* name);
};

}  // namespace idemain

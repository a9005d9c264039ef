// The window every message box and dialog belongs to, so that a window
// manager centres it there and gives it a dialog frame.
#pragma once

class QWidget;

namespace platform {

// Makes window, the main window, the owner of every box and dialog that no
// other window asks for.
void SetMainWindow(QWidget* window);

// The window a box or dialog opened now is parented to: the modal dialog
// showing, which is the one that asked; else asker's window; else the main
// window.
QWidget* DialogOwner(QWidget* asker = nullptr);

}  // namespace platform

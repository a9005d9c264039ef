// The window every message box and dialog belongs to, so that a window
// manager centres it there and gives it a dialog frame, and the keyboard
// focus given back to that window when a modal dialog closes.
#pragma once

class QWidget;

namespace platform {

// Makes window, the main window, the owner of every box and dialog that no
// other window asks for. From then on, whenever a modal dialog closes, the
// window it belonged to is activated again, with the keyboard focus where
// it was: without a window manager nothing else would give it back. So it
// is when a window of the program's own over it (the help window) closes.
void SetMainWindow(QWidget* window);

// The window a box or dialog opened now is parented to: the modal dialog
// showing, which is the one that asked; else asker's window; else the main
// window.
QWidget* DialogOwner(QWidget* asker = nullptr);

}  // namespace platform

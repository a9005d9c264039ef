// The Error messages window: the compiler's kept output lines, one per list
// entry, with File and Edit menus of its own. It is made once and then only
// shown and hidden; its close box hides it.
#pragma once

#include <QMdiSubWindow>

#include "file_edit_menus.h"

class QListWidget;

namespace platform {
class ChildHost;
}

namespace errlist {

class TErrors : public QMdiSubWindow {
    Q_OBJECT

public:
    // Sizes and places the window along the bottom of an area of areaSize.
    TErrors(platform::ChildHost& host, QSize areaSize, QWidget* parent = nullptr);

    QListWidget* ListBox;
    platform::FileEditMenus MainMenu;

    // Copies the recent-files items of the main window.
    void OnActivate();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    platform::ChildHost& host_;
};

}  // namespace errlist

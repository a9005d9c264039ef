// The Error messages window: the compiler's kept output lines, one per list
// entry, with File and Edit menus of its own. A double click on a line asks
// for the source place the line names. It is made once and then only shown
// and hidden; its close box hides it.
#pragma once

#include <QMdiSubWindow>

#include "menus/file_edit_menus.h"

class QListWidget;

namespace platform {
class ChildHost;
}

namespace errlist {

class TErrors : public QMdiSubWindow {
    Q_OBJECT

public:
    explicit TErrors(platform::ChildHost& host, QWidget* parent = nullptr);

    // Sizes and places the window along the bottom of its area, 120 pixels
    // high and 1 pixel in from the sides and the bottom. Called once it is
    // in the area, which would otherwise place it by itself when first shown.
    void PlaceInArea(QSize areaSize);

    QListWidget* ListBox;
    platform::FileEditMenus MainMenu;

    // Copies the recent-files items of the main window.
    void OnActivate();

    // Lists lines, the output of a tool run in buildDir (ending in "/"),
    // against which the file names they report are read.
    void SetLines(const QStringList& lines, const QString& buildDir);

    // Reads the place the selected line names and asks for it with
    // PlaceRequested. A line that names none, or no selected line, does
    // nothing; a line or column that is not an integer is reported.
    void OnDoubleClick();

signals:
    // file is the full name of the source, line and column as reported.
    void PlaceRequested(const QString& file, int line, int column);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    platform::ChildHost& host_;
    QString buildDir_;
};

}  // namespace errlist

// The Error messages window: the compiler's kept output lines, one per list
// entry, each marked by its kind, with File and Edit menus of its own. A
// double click or Enter on a line asks for the source place the line (or
// the message it continues) names; Next and Previous message walk over the
// messages; Ctrl+C copies the whole line. It is made once and then only
// shown and hidden; its close box hides it.
#pragma once

#include <QMdiSubWindow>

#include "gnat/message_walk.h"
#include "gnat/output_lines.h"
#include "menus/file_edit_menus.h"

class QAction;
class QListView;

namespace platform {
class ChildHost;
}

namespace errlist {

class MessageListModel;

class TErrors : public QMdiSubWindow {
    Q_OBJECT

public:
    explicit TErrors(platform::ChildHost& host, QWidget* parent = nullptr);

    // Sizes and places the window along the bottom of its area, 120 pixels
    // high and 1 pixel in from the sides and the bottom. Called once it is
    // in the area, which would otherwise place it by itself when first shown.
    void PlaceInArea(QSize areaSize);

    // Note: a view over a model, with rows of one size, so that a million
    // lines are listed at once and only the rows on screen are laid out.
    QListView* ListBox;
    platform::FileEditMenus MainMenu;

    // Copies the recent-files items of the main window.
    void OnActivate();

    // Lists lines, the output of a tool run in buildDir (ending in "/"),
    // against which the file names they report are read.
    // Lines that do not fit in memory are reported and none are listed.
    void SetLines(const gnat::OutputLines& lines, const QString& buildDir);
    const MessageListModel& Lines() const { return *lines_; }

    // Reads the place the selected line names and asks for it with
    // PlaceRequested; a continuation line names its message's place. A line
    // that names none, or no selected line, does nothing; a line or column
    // that is not an integer is reported.
    void OnDoubleClick();
    // Selects the next (previous) message after the current line that names
    // a place and asks for its place as a double click does; past the last
    // (first) one nothing moves and NoMoreMessages is signalled.
    void GoToMessage(gnat::Direction direction);
    // The context menu's Next message and Previous message.
    QAction* NextMessageItem;
    QAction* PreviousMessageItem;
    // Puts the whole selected line on the clipboard.
    void CopySelectedLine();

signals:
    // file is the full name of the source, line and column as reported;
    // message is the row of the message's first line, which names it.
    void PlaceRequested(const QString& file, int line, int column, int message);
    void NoMoreMessages();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void AddContextMenu();
    // The selected row; -1 for none.
    int SelectedRow() const;
    // Every row takes the size of the longest line's row.
    void SizeRowsToLongestLine();

    platform::ChildHost& host_;
    MessageListModel* lines_;
    QString buildDir_;
};

}  // namespace errlist

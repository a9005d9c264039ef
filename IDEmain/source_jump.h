// Going to a place in a source file: open the file, or find the editor that
// already holds it, put the caret at a line and a column as GNAT counts
// them, and bring that editor to the front. The Error messages and the
// References windows' double clicks, the walks over them and the
// cross-reference commands go through it.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QString>
#include <QStringList>

class QMdiArea;
class QPlainTextEdit;

namespace editor {
class TEditChild;
}

namespace idemain {

class TChildWindows;

// The index of the last of files that is the same file as wanted, with
// symbolic links and ".." resolved on both sides and letter case kept; -1
// when none is.
int LastSameFile(const QStringList& files, const QString& wanted);

// Puts the caret of edit, with nothing selected, at the reported 1-based
// line and column (TAB stops every 8 columns); a line outside the text
// gives the start of its first or last line.
void PlaceCaret(QPlainTextEdit& edit, int line, int column);

class SourceJump {
public:
    // The folders in which a file that is not where a message says is
    // looked for by its name alone (an open project's source folders).
    using SearchFolders = std::function<std::vector<std::string>()>;

    // opened is called with each editor the jump opens, before its caret is
    // placed; searchFolders, when given, is asked only for a file that is
    // not found as named.
    SourceJump(TChildWindows& children, QMdiArea& area, std::function<void(editor::TEditChild&)> opened,
               SearchFolders searchFolders = {})
        : children_(children), area_(area), opened_(std::move(opened)), searchFolders_(std::move(searchFolders))
    {
    }

    // The open editor on file (a full name); null when none is.
    editor::TEditChild* EditorOn(const QString& file) const;

    // The editor on file, found among the open ones or opened,
    // with its caret at line and column, active and with the focus; null
    // when the file could not be opened (OpenChild has said why). A file
    // that does not exist is the one of its name in the first search folder
    // that holds it, if any. When the editor's text holds a mark of message,
    // the line is the mark's line now.
    editor::TEditChild* GoTo(const QString& file, int line, int column, std::optional<int> message = std::nullopt);

private:
    QString Located(const QString& file) const;

    TChildWindows& children_;
    QMdiArea& area_;
    std::function<void(editor::TEditChild&)> opened_;
    SearchFolders searchFolders_;
};

}  // namespace idemain

// Going to the place a compiler message names: which editor holds the file,
// and where the caret goes in its text.
#pragma once

#include <QString>
#include <QStringList>

class QPlainTextEdit;

namespace errlist {

// The index of the last of files that is the same file as wanted, with
// symbolic links and ".." resolved on both sides and letter case kept; -1
// when none is.
int LastSameFile(const QStringList& files, const QString& wanted);

// Puts the caret of edit, with nothing selected, at the reported 1-based
// line and column (TAB stops every 8 columns); a line outside the text
// gives the start of its first or last line.
void PlaceCaret(QPlainTextEdit& edit, int line, int column);

}  // namespace errlist

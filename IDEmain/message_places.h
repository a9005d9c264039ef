// The places a build's messages name, marked in the editors of the files
// they name: every open editor when the messages are listed, and an editor
// a jump opens later. A new listing replaces every mark.
#pragma once

#include <QList>
#include <QString>

#include "gnat/output_lines.h"

namespace editor {
class TEditChild;
}

namespace idemain {

class MessagePlaces {
public:
    // The messages become lines, made in buildDir (ending in "/"); the
    // marks of editors are replaced by theirs.
    void SetLines(const gnat::OutputLines& lines, const QString& buildDir, const QList<editor::TEditChild*>& editors);
    // Marks in the editors the messages that name their files; when they
    // do not fit in memory, says so and leaves the editors without marks.
    void Mark(const QList<editor::TEditChild*>& editors) const;

private:
    void MarkWithin(const QList<editor::TEditChild*>& editors) const;

    gnat::OutputLines lines_;
    QString buildDir_;
};

}  // namespace idemain

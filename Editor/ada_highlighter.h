// Ada colours for the lines of a document, worked out only for the lines
// that are shown. Each line's lexer flag at its end is kept in the line
// (QTextBlock::userState), so a line coming into view needs the lines above
// it only back to the nearest one that decides the flag by itself; an edit
// forgets the colours of the lines it touched and of the lines after them
// whose flag it may change.
#pragma once

#include <QObject>
#include <QTextBlock>
#include <QTextCharFormat>

class QTextDocument;

namespace editor {

class AdaHighlighter : public QObject {
    Q_OBJECT

public:
    explicit AdaHighlighter(QTextDocument& document);

    // Colours the lines from first to last (both included) that are not
    // coloured yet.
    void HighlightBlocks(const QTextBlock& first, const QTextBlock& last);
    // Whether block has its colours.
    static bool Highlighted(const QTextBlock& block);

private:
    void OnContentsChange(int from, int removed, int added);
    void ColourEditedLines();
    bool FlagAtStart(const QTextBlock& block);
    void Highlight(QTextBlock block);

    QTextDocument& document_;
    QTextCharFormat formats_[5];
    // The lines of the last edit still to be coloured once the layout has
    // taken the edit in (block numbers; -1 for none).
    int editedFirst_ = -1;
    int editedLast_ = -1;
};

}  // namespace editor

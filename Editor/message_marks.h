// The places of a build's messages in one editor's document, held as
// positions at the starts of their lines that move as text is inserted and
// removed, as a text cursor's would: a jump after edits lands on the line
// the message meant, and a message whose line was deleted lands where the
// deletion left its place. The line-number gutter paints a mark on each
// such line.
//
// Note: not QTextCursor, since a document tells each of its cursors that
// moved after every edit: with 10,000 marks a keystroke took twice as long.
// One sorted list of numbers, moved once per change, costs microseconds.
#pragma once

#include <optional>
#include <vector>

#include <QObject>
#include <QString>

class QTextBlock;
class QTextDocument;

namespace editor {

class MessageMarks : public QObject {
    Q_OBJECT

public:
    // One marked line: its position, whether any of its messages is an
    // error (else they only warn), and the text of all of them.
    struct Mark {
        int position = 0;
        int line = 0;  // the 0-based line of position, kept with it
        bool error = false;
        QString text;
    };

    // The marks of document, made as its child on first use.
    static MessageMarks& Of(QTextDocument& document);
    // The marks of document; null when it has none.
    static MessageMarks* Find(const QTextDocument& document);

    // Marks the 1-based line (held to the text) for message id, with the
    // message's text; messages of one line share its mark.
    void Add(int id, int line, bool error, const QString& text);
    // The 0-based line where message id's mark is now; nullopt when no mark
    // holds it.
    std::optional<int> LineOf(int id) const;
    // The mark on block; null when there is none. Note: a binary search,
    // since the marks keep their order whatever the edits.
    const Mark* OnBlock(const QTextBlock& block) const;
    bool IsEmpty() const { return marks_.empty(); }
    void Clear();

signals:
    void Changed();

private:
    explicit MessageMarks(QTextDocument& document);
    // The document changed at position: removed characters replaced by
    // added ones.
    void Follow(int position, int removed, int added);
    std::vector<Mark>::iterator FirstAtOrAfter(int position);
    std::vector<Mark>::const_iterator FirstAtOrAfter(int position) const;

    QTextDocument& document_;
    int blockCount_;  // the document's lines as of the last change
    std::vector<Mark> marks_;           // in the order of their lines
    std::vector<std::pair<int, int>> ids_;  // message id, index in marks_, by id
};

}  // namespace editor

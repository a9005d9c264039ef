#include "ada_highlighter.h"

#include <string>
#include <vector>

#include <QAbstractTextDocumentLayout>
#include <QTextDocument>
#include <QTextLayout>

#include "ada_highlight.h"

namespace editor {
namespace {

// A line's user state: unknown, or its end flag (bit 0), with bit 1 set
// once the line has its colours.
constexpr int kUnknown = -1;
constexpr int kFlagBit = 1;
constexpr int kHighlightedBit = 2;
// An edit of up to this many lines colours them at once, before they are
// laid out and painted; a larger one leaves them to the paint.
constexpr int kLinesColouredAtOnce = 64;

bool Known(const QTextBlock& block) { return block.userState() != kUnknown; }
bool EndFlag(const QTextBlock& block) { return block.userState() & kFlagBit; }
int State(bool flag, bool highlighted) { return (flag ? kFlagBit : 0) | (highlighted ? kHighlightedBit : 0); }

// One byte per UTF-16 unit, so that the lexer's offsets are the line's
// columns; a unit beyond ASCII stands as 0x80, which the lexer takes as it
// takes any such byte.
std::string Narrow(const QString& line)
{
    std::string bytes(static_cast<std::size_t>(line.size()), '\0');
    for (qsizetype i = 0; i < line.size(); ++i) {
        const char16_t c = line.at(i).unicode();
        bytes[static_cast<std::size_t>(i)] = c < 0x80 ? static_cast<char>(c) : '\x80';
    }
    return bytes;
}

QTextCharFormat Coloured(const QColor& colour)
{
    QTextCharFormat format;
    format.setForeground(colour);
    return format;
}

}  // namespace

AdaHighlighter::AdaHighlighter(QTextDocument& document) : QObject(&document), document_(document)
{
    // Note: colours only; a bold or italic face could change the width of a
    // column in some fixed-pitch fonts.
    formats_[static_cast<int>(HighlightKind::Reserved)] = Coloured(QColor(0x00, 0x00, 0xA0));
    formats_[static_cast<int>(HighlightKind::Comment)] = Coloured(QColor(0x00, 0x80, 0x00));
    formats_[static_cast<int>(HighlightKind::String)] = Coloured(QColor(0xA0, 0x00, 0x00));
    formats_[static_cast<int>(HighlightKind::Character)] = Coloured(QColor(0xA0, 0x00, 0x00));
    formats_[static_cast<int>(HighlightKind::Number)] = Coloured(QColor(0x00, 0x80, 0x80));
    connect(&document_, &QTextDocument::contentsChange, this, &AdaHighlighter::OnContentsChange);
    QAbstractTextDocumentLayout* layout = document_.documentLayout();
    connect(layout, &QAbstractTextDocumentLayout::updateBlock, this, &AdaHighlighter::ColourEditedLines);
    connect(layout, &QAbstractTextDocumentLayout::update, this, &AdaHighlighter::ColourEditedLines);
}

bool AdaHighlighter::Highlighted(const QTextBlock& block) { return Known(block) && (block.userState() & kHighlightedBit); }

void AdaHighlighter::OnContentsChange(int from, int /*removed*/, int added)
{
    const QTextBlock first = document_.findBlock(from);
    QTextBlock last = document_.findBlock(from + added);
    if (!last.isValid())
        last = document_.lastBlock();  // the change reaches the end of the text
    // Note: an edit that spans many lines may have changed any of them in
    // place, without making them new, so each loses its state.
    QTextBlock block = first;
    for (; block != last; block = block.next())
        block.setUserState(kUnknown);
    block.setUserState(kUnknown);
    // The lines after the edit that read the flag coming in lose theirs.
    for (block = block.next(); block.isValid() && Known(block); block = block.next()) {
        if (ClassifyLineStart(Narrow(block.text())) == LineStart::Independent)
            break;
        block.setUserState(kUnknown);
    }
    editedFirst_ = editedLast_ = -1;
    if (last.blockNumber() - first.blockNumber() < kLinesColouredAtOnce) {
        editedFirst_ = first.blockNumber();
        editedLast_ = last.blockNumber();
    }
}

void AdaHighlighter::ColourEditedLines()
{
    // Note: the layout tells of an edit while the document still gathers
    // the range of it; new formats given now fall inside that edit, before
    // the paint it causes. Given while the change is announced, they would
    // widen the range past the line and the layout would repaint every
    // line; given after it, they would widen the next edit in the same way.
    if (editedFirst_ < 0)
        return;
    const QTextBlock first = document_.findBlockByNumber(editedFirst_);
    const QTextBlock last = document_.findBlockByNumber(editedLast_);
    editedFirst_ = editedLast_ = -1;
    if (first.isValid() && last.isValid())
        HighlightBlocks(first, last);
}

bool AdaHighlighter::FlagAtStart(const QTextBlock& block)
{
    // Back to a line whose end flag is known or decided by the line itself.
    std::vector<QTextBlock> pending;
    bool flag = false;
    for (QTextBlock line = block.previous(); line.isValid(); line = line.previous()) {
        if (Known(line)) {
            flag = EndFlag(line);
            break;
        }
        const std::string text = Narrow(line.text());
        if (ClassifyLineStart(text) == LineStart::Independent) {
            flag = PrevWasNameAfter(text, false);
            line.setUserState(State(flag, false));
            break;
        }
        pending.push_back(line);
    }
    for (auto line = pending.rbegin(); line != pending.rend(); ++line) {
        flag = PrevWasNameAfter(Narrow(line->text()), flag);
        line->setUserState(State(flag, false));
    }
    return flag;
}

void AdaHighlighter::Highlight(QTextBlock block)
{
    bool flag = FlagAtStart(block);
    QList<QTextLayout::FormatRange> ranges;
    for (const HighlightSpan& span : HighlightLine(Narrow(block.text()), flag))
        ranges.append({static_cast<int>(span.start), static_cast<int>(span.length),
                       formats_[static_cast<int>(span.kind)]});
    block.layout()->setFormats(ranges);
    block.setUserState(State(flag, true));
}

void AdaHighlighter::HighlightBlocks(const QTextBlock& first, const QTextBlock& last)
{
    // Note: new formats clear the line's layout, which the next paint makes
    // again with the colours.
    for (QTextBlock block = first; block.isValid(); block = block.next()) {
        if (!Highlighted(block))
            Highlight(block);
        if (block == last)
            break;
    }
}

}  // namespace editor

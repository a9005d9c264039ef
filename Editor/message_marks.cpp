#include "Editor/message_marks.h"

#include <algorithm>

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextDocument>

namespace editor {

// Note: a document reports its changes only once it has a layout, which an
// editor's document always has; a bare one is given Qt's own.
MessageMarks::MessageMarks(QTextDocument& document)
    : QObject(&document), document_(document), blockCount_(document.blockCount())
{
    document_.documentLayout();
    connect(&document_, &QTextDocument::contentsChange, this, &MessageMarks::Follow);
}

std::vector<MessageMarks::Mark>::iterator MessageMarks::FirstAtOrAfter(int position)
{
    return std::lower_bound(marks_.begin(), marks_.end(), position,
                            [](const Mark& mark, int at) { return mark.position < at; });
}

std::vector<MessageMarks::Mark>::const_iterator MessageMarks::FirstAtOrAfter(int position) const
{
    return std::lower_bound(marks_.begin(), marks_.end(), position,
                            [](const Mark& mark, int at) { return mark.position < at; });
}

// As a text cursor moves, a mark after the changed text moves by the change
// in length, and text inserted at a mark goes before it, so the mark stays
// with its line. A mark in the replaced text keeps its distance in lines
// from the first changed line, as far as the new text reaches: several
// edits in one undo step (Reformat's) come as one change from the first to
// the last, and the lines between keep their marks; a mark on a deleted
// line goes to where the deletion left its place.
void MessageMarks::Follow(int position, int removed, int added)
{
    const int lineChange = document_.blockCount() - blockCount_;
    blockCount_ = document_.blockCount();
    auto mark = FirstAtOrAfter(position);
    if (mark == marks_.end())
        return;
    const int firstLine = document_.findBlock(position).blockNumber();
    const int lastLine = document_.findBlock(std::min(position + added, document_.characterCount() - 1)).blockNumber();
    for (; mark != marks_.end() && mark->position < position + removed; ++mark) {
        mark->line = std::clamp(mark->line, firstLine, lastLine);
        mark->position = mark->line == firstLine ? position : document_.findBlockByNumber(mark->line).position();
    }
    for (; mark != marks_.end(); ++mark) {
        mark->position += added - removed;
        mark->line += lineChange;
    }
}

MessageMarks& MessageMarks::Of(QTextDocument& document)
{
    if (MessageMarks* marks = Find(document))
        return *marks;
    return *new MessageMarks(document);
}

MessageMarks* MessageMarks::Find(const QTextDocument& document)
{
    return document.findChild<MessageMarks*>(QString(), Qt::FindDirectChildrenOnly);
}

// Note: messages come in the order of the output, which is mostly the
// order of the lines; a mark out of order is put in its place.
void MessageMarks::Add(int id, int line, bool error, const QString& text)
{
    const QTextBlock block = document_.findBlockByNumber(std::clamp(line - 1, 0, document_.blockCount() - 1));
    const auto at = FirstAtOrAfter(block.position());
    std::size_t index = static_cast<std::size_t>(at - marks_.begin());
    if (at == marks_.end() || at->position >= block.position() + block.length()) {
        // Note: the marks after an inserted one move up by one; a mark
        // added after the last (the usual case) moves none.
        if (at != marks_.end()) {
            for (auto& [_, held] : ids_)
                held += held >= static_cast<int>(index);
        }
        marks_.insert(at, Mark{block.position(), block.blockNumber(), error, text});
    } else {
        at->error = at->error || error;
        at->text += QLatin1Char('\n') + text;
    }
    const auto place = std::lower_bound(ids_.begin(), ids_.end(), std::pair{id, 0});
    if (place == ids_.end() || place->first != id)
        ids_.insert(place, {id, static_cast<int>(index)});
    emit Changed();
}

std::optional<int> MessageMarks::LineOf(int id) const
{
    const auto place = std::lower_bound(ids_.begin(), ids_.end(), std::pair{id, 0});
    if (place == ids_.end() || place->first != id)
        return std::nullopt;
    return document_.findBlock(marks_[static_cast<std::size_t>(place->second)].position).blockNumber();
}

const MessageMarks::Mark* MessageMarks::OnBlock(const QTextBlock& block) const
{
    const auto at = FirstAtOrAfter(block.position());
    return at != marks_.end() && at->position < block.position() + block.length() ? &*at : nullptr;
}

void MessageMarks::Clear()
{
    marks_.clear();
    ids_.clear();
    emit Changed();
}

}  // namespace editor

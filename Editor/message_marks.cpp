#include "Editor/message_marks.h"

#include <algorithm>

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextDocument>

namespace editor {

// Note: a document reports its changes only once it has a layout, which an
// editor's document always has; a bare one is given Qt's own.
MessageMarks::MessageMarks(QTextDocument& document) : QObject(&document), document_(document)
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

// As a text cursor moves: a mark in the removed text goes to where it was
// (a change of colours only, reported as all its characters replaced,
// thus leaves it be), a mark after it moves by the change in length, and
// text inserted at a mark goes before it, so the mark stays with its line.
void MessageMarks::Follow(int position, int removed, int added)
{
    for (auto mark = FirstAtOrAfter(position); mark != marks_.end(); ++mark)
        mark->position = mark->position < position + removed ? position : mark->position + added - removed;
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
        marks_.insert(at, Mark{block.position(), error, text});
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

#include "gnat/message_walk.h"

#include <algorithm>
#include <variant>


namespace gnat {
namespace {

// gprbuild reports a failed compilation on an indented line of its own
// ("   compilation of helper.adb failed"), which continues no message.
bool IsStepFailure(std::string_view line)
{
    line.remove_prefix(std::min(line.find_first_not_of(" \t"), line.size()));
    return line.starts_with("compilation of ") && line.ends_with(" failed");
}

// An indented line continues the message above it.
bool IsIndented(std::string_view line)
{
    return (line.starts_with(' ') || line.starts_with('\t')) && !IsStepFailure(line);
}

std::optional<MessagePlace> PlaceOf(std::string_view line)
{
    PlaceParse parse = ParseMessagePlace(line);
    if (auto* place = std::get_if<MessagePlace>(&parse))
        return std::move(*place);
    return std::nullopt;
}

// The nearest row above row that is not indented; nullopt when none is.
std::optional<std::size_t> HeadAbove(const OutputLines& lines, std::size_t row)
{
    while (row > 0) {
        --row;
        if (!IsIndented(lines[row]))
            return row;
    }
    return std::nullopt;
}

// Whether line continues a message whose first line names place (nullopt:
// the line above names none).
bool Continues(std::string_view line, const std::optional<MessagePlace>& placeAbove)
{
    if (!placeAbove)
        return false;
    return IsIndented(line) || PlaceOf(line) == placeAbove;
}

bool ContinuesAbove(const OutputLines& lines, std::size_t row)
{
    const std::optional<std::size_t> head = HeadAbove(lines, row);
    return head && Continues(lines[row], PlaceOf(lines[*head]));
}

}  // namespace

std::size_t FirstLineOf(const OutputLines& lines, std::size_t row)
{
    while (ContinuesAbove(lines, row))
        row = *HeadAbove(lines, row);
    return row;
}

std::optional<std::size_t> NextMessage(const OutputLines& lines, std::optional<std::size_t> from, Direction direction)
{
    const auto begins = [&lines](std::size_t row) {
        return !IsIndented(lines[row]) && PlaceOf(lines[row]) && !ContinuesAbove(lines, row);
    };
    if (direction == Direction::Forward) {
        for (std::size_t row = from ? *from + 1 : 0; row < lines.size(); ++row) {
            if (begins(row))
                return row;
        }
        return std::nullopt;
    }
    for (std::size_t row = from ? std::min(*from, lines.size()) : lines.size(); row > 0;) {
        if (begins(--row))
            return row;
    }
    return std::nullopt;
}

// Note: one pass, each line's place read once, so a million lines are
// walked in about the time of reading them.
void ForEachMessage(const OutputLines& lines, const std::function<void(const Message&)>& each)
{
    std::optional<Message> message;
    std::optional<MessagePlace> placeAbove;
    const auto flush = [&] {
        if (message)
            each(*message);
        message.reset();
    };
    for (std::size_t row = 0; row < lines.size(); ++row) {
        const std::string_view line = lines[row];
        if (Continues(line, placeAbove)) {
            if (message)
                ++message->rows;
            continue;
        }
        flush();
        if (IsIndented(line))
            continue;
        placeAbove = PlaceOf(line);
        if (placeAbove)
            message = Message{row, *placeAbove, KindOfLine(line), 1};
    }
    flush();
}

MessageCounts CountMessages(const OutputLines& lines)
{
    MessageCounts counts;
    ForEachMessage(lines, [&counts](const Message& message) {
        counts.errors += message.kind == MessageKind::Error;
        counts.warnings += message.kind == MessageKind::Warning || message.kind == MessageKind::Style;
    });
    return counts;
}

std::string CountsText(const MessageCounts& counts)
{
    const auto counted = [](std::size_t count, const char* word) {
        return std::to_string(count) + " " + word + (count == 1 ? "" : "s");
    };
    return counted(counts.errors, "error") + ", " + counted(counts.warnings, "warning");
}

}  // namespace gnat

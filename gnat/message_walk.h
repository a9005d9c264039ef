// Walking over the messages of a tool's output. GNAT continues a message on
// further lines: lines that repeat its place ("hello.adb:12:04: error:
// possible missing ...") and indented lines (but gprbuild's own indented
// "compilation of NAME failed"). A continuation belongs to the message
// above it, goes to the same place, and is not a message of its own.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "gnat/message_kind.h"
#include "gnat/message_place.h"
#include "gnat/output_lines.h"

namespace gnat {

// The row of the first line of the message that row belongs to: row
// itself unless it continues the message above it.
std::size_t FirstLineOf(const OutputLines& lines, std::size_t row);

enum class Direction { Forward, Back };

// The nearest row after from (before it, going back) that begins a message
// naming a place; nullopt when there is none. Without from the walk starts
// before the first row (after the last, going back).
std::optional<std::size_t> NextMessage(const OutputLines& lines, std::optional<std::size_t> from, Direction direction);

// A message that names a place: its first row, the place, its kind and the
// number of rows it takes, its continuations included.
struct Message {
    std::size_t firstRow = 0;
    MessagePlace place;
    MessageKind kind = MessageKind::None;
    std::size_t rows = 1;
};

// Calls each for every message of lines that names a place, in order.
void ForEachMessage(const OutputLines& lines, const std::function<void(const Message&)>& each);

struct MessageCounts {
    std::size_t errors = 0;
    std::size_t warnings = 0;  // "warning:" and "(style)"; "info:" is neither
    bool operator==(const MessageCounts&) const = default;
};

// The messages of lines by kind, each counted once however many lines it takes.
MessageCounts CountMessages(const OutputLines& lines);

// "3 errors, 2 warnings"; "1 error, 1 warning".
std::string CountsText(const MessageCounts& counts);

}  // namespace gnat

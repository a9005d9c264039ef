// What kind of message a line of compiler output is, from the tag GNAT
// writes after the place: "error:", "warning:", "(style)", "info:".
#pragma once

#include <string_view>

namespace gnat {

enum class MessageKind {
    None,     // the line names no place (a tool's own line, a summary)
    Error,    // "error:", or a placed line with no tag, as GNAT wrote errors before version 12
    Warning,  // "warning:"
    Style,    // "(style)" or "style:"
    Info,     // "info:" or "(info)"
};

MessageKind KindOfLine(std::string_view line);

// An error stops a build; the others only warn. Lines that name no place
// are neither.
inline bool OnlyWarns(MessageKind kind)
{
    return kind == MessageKind::Warning || kind == MessageKind::Style || kind == MessageKind::Info;
}

}  // namespace gnat

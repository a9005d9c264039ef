/*
 * Sorts an output line by the tag that opens its message text. ParseMessagePlace first decides
 * whether the line has a place at all; TextAfterPlace then steps over it, testing for ") : " first
 * as the parser does, so both read the same form.
 */
#include "gnat/message_kind.h"

#include <array>
#include <utility>
#include <variant>

#include "gnat/message_place.h"

namespace gnat {
namespace {

constexpr auto npos = std::string_view::npos;

// The message's text after its place: after the column field and the
// blank of "name(line) : column text", after the third ":" of
// "name:line:column: text"; leading blanks removed.
std::string_view TextAfterPlace(std::string_view line)
{
    std::size_t start = npos;
    if (const std::size_t mark = line.find(") : "); mark != npos) {
        const std::size_t column = line.find_first_not_of(' ', mark + 3);
        start = column == npos ? npos : line.find(' ', column);
    } else {
        std::size_t colon = line.find(':');
        // In "a.adb:3:5: error: x" two further finds reach the colon after 5.
        for (int k = 0; k < 2 && colon != npos; ++k)
            colon = line.find(':', colon + 1);
        start = colon == npos ? npos : colon + 1;
    }
    if (start == npos)
        return {};
    std::string_view text = line.substr(start);
    // For text of blanks alone the find gives npos; min turns that into the full length, which
    // remove_prefix can take.
    text.remove_prefix(std::min(text.find_first_not_of(' '), text.size()));
    return text;
}

}  // namespace

MessageKind KindOfLine(std::string_view line)
{
    // A line whose number field is malformed ends here too.
    if (!std::holds_alternative<MessagePlace>(ParseMessagePlace(line)))
        return MessageKind::None;
    static constexpr std::array<std::pair<std::string_view, MessageKind>, 6> kTags{{
        {"warning:", MessageKind::Warning},
        {"(style)", MessageKind::Style},
        {"style:", MessageKind::Style},
        {"info:", MessageKind::Info},
        {"(info)", MessageKind::Info},
        {"error:", MessageKind::Error},
    }};
    const std::string_view text = TextAfterPlace(line);
    for (const auto& [tag, kind] : kTags) {
        if (text.starts_with(tag))
            return kind;
    }
    return MessageKind::Error;
}

}  // namespace gnat

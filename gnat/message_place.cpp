/*
 * Splits a message line into name, line and column. ParseMessagePlace picks the form, one of two
 * parsers cuts out the fields, and MakePlace converts them for both, so range and error rules are
 * the same. A missing field travels as empty text and fails in ToInteger.
 */
#include "gnat/message_place.h"

#include <algorithm>
#include <charconv>

namespace gnat {
namespace {

constexpr auto npos = std::string_view::npos;

// The text from start up to the first mark after it; empty when no mark
// follows, as the field then has no end.
std::string_view FieldUpTo(std::string_view line, std::size_t start, char mark)
{
    if (start > line.size())
        return {};
    const std::size_t end = line.find(mark, start);
    return end == npos ? std::string_view() : line.substr(start, end - start);
}

// Decimal text, with an optional sign, that fits an int; "09" is 9.
bool ToInteger(std::string_view text, int& value)
{
    std::string_view digits = text;
    // from_chars takes a minus but no plus, so the plus is dropped here; without the second test
    // "+-5" would pass as -5.
    if (digits.starts_with('+')) {
        digits.remove_prefix(1);
        if (digits.starts_with('-'))
            return false;
    }
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The end test refuses trailing characters such as "12x"; empty text already fails in
    // from_chars.
    return error == std::errc() && end == digits.data() + digits.size();
}

PlaceParse MakePlace(std::string_view name, std::string_view lineText, std::string_view columnText)
{
    MessagePlace place{std::string(name), 0, 0};
    if (!ToInteger(lineText, place.line))
        return NotAnInteger{std::string(lineText)};
    if (!ToInteger(columnText, place.column))
        return NotAnInteger{std::string(columnText)};
    place.line = std::clamp(place.line, -kFarthestPlace, kFarthestPlace);
    place.column = std::clamp(place.column, -kFarthestPlace, kFarthestPlace);
    return place;
}

// In "a.adb(3) : 12 text" the ")" is at 7, so the rest starts at 10, the blank after the colon,
// and the column is "12". With no "(" the name is empty and the line field starts at 0.
PlaceParse ParseParenthesised(std::string_view line)
{
    const std::size_t open = line.find('(');
    const std::size_t nameEnd = open == npos ? 0 : open;
    const std::size_t lineStart = open == npos ? 0 : open + 1;
    const std::size_t close = line.find(')', lineStart);
    const std::string_view lineText =
        close == npos ? std::string_view() : line.substr(lineStart, close - lineStart);
    std::string_view rest = close == npos || close + 3 > line.size() ? std::string_view() : line.substr(close + 3);
    rest.remove_prefix(std::min(rest.find_first_not_of(' '), rest.size()));
    return MakePlace(line.substr(0, nameEnd), lineText, FieldUpTo(rest, 0, ' '));
}

// The caller has made sure that a first colon exists. "a.adb:3: x" has no third one, so its column
// is empty and is reported as no integer.
PlaceParse ParseColons(std::string_view line)
{
    const std::size_t first = line.find(':');
    const std::size_t second = line.find(':', first + 1);
    const std::string_view lineText = FieldUpTo(line, first + 1, ':');
    // Without this test npos + 1 would wrap to 0 and read the column from the line's start.
    const std::string_view columnText = second == npos ? std::string_view() : FieldUpTo(line, second + 1, ':');
    return MakePlace(line.substr(0, first), lineText, columnText);
}

}  // namespace

PlaceParse ParseMessagePlace(std::string_view line)
{
    if (line.find(") : ") != npos)
        return ParseParenthesised(line);
    const std::size_t colon = line.find(':');
    // The size test comes first, so a line ending in its first colon is not read past its end.
    if (colon != npos && colon + 1 < line.size() && line[colon + 1] >= '0' && line[colon + 1] <= '9')
        return ParseColons(line);
    return NoPlace{};
}

// Note: a field of a hostile line can be megabytes long; the box names its
// start, cut before a UTF-8 continuation byte so that no character is split.
std::string NotAnIntegerMessage(const NotAnInteger& field)
{
    constexpr std::size_t kShownBytes = 60;
    std::string shown = field.text;
    if (shown.size() > kShownBytes) {
        std::size_t cut = kShownBytes;
        // shown[cut] is the first byte dropped. A three-byte character starting at 59 moves the
        // cut from 60 to 59 and is left out whole.
        while (cut > 0 && (static_cast<unsigned char>(shown[cut]) & 0xC0) == 0x80)
            --cut;
        shown = shown.substr(0, cut) + "...";
    }
    return "'" + shown + "' is not a valid integer value";
}

// The parts are joined as they stand, with no separator added: "/w/" and "a.adb" give "/w/a.adb".
std::string ReportedFile(std::string_view buildDir, std::string_view name)
{
    if (name.starts_with('/'))
        return std::string(name);
    return std::string(buildDir) + std::string(name);
}

}  // namespace gnat

/*
 * Walks entity names one character at a time, either counting source columns or building UTF-8 for
 * display. Both walks step by the validated length of a UTF-8 sequence and take a byte that fits
 * none as one character, so bad bytes never stall the loop. Only the display walk decodes bracket
 * sequences; the width walk counts their ASCII characters one by one.
 */
#include "xref/entity_name.h"

namespace xref {
namespace {

// A code that UTF-8 can hold: not above 10FFFF, not a surrogate.
bool IsScalarValue(std::uint32_t code) { return code <= 0x10FFFFu && (code < 0xD800u || code > 0xDFFFu); }

// The length of the UTF-8 sequence at the start of text, or 0 when it is
// not a valid one (overlong forms and surrogates included).
std::size_t Utf8Length(std::string_view text)
{
    // The text must not be empty, since the first byte is read before any size check.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80)
        return 1;
    std::size_t length = 0;
    std::uint32_t code = 0;
    // C0 and C1 could only begin overlong forms and leads above F4 only codes beyond 10FFFF, so
    // both fall through to 0, as does a stray continuation byte.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0Fu;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07u;
    } else {
        return 0;
    }
    if (text.size() < length)
        return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0u) != 0x80u)
            return 0;
        code = (code << 6) | (byte(i) & 0x3Fu);
    }
    // The lead byte alone does not rule out overlong forms of three or four bytes: E0 80 80
    // decodes to 0, below 0x800, and is refused here.
    const std::uint32_t least = length == 2 ? 0x80u : length == 3 ? 0x800u : 0x10000u;
    if (code < least || !IsScalarValue(code))
        return 0;
    return length;
}

// The code must be a scalar value, as nothing is checked here. For 03C0 the two-byte branch gives
// CF 80.
void AppendUtf8(std::string& out, std::uint32_t code)
{
    if (code < 0x80) {
        out.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (code >> 6)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (code >> 12)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (code >> 18)));
        out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
}

// The code of a bracket sequence ["hhhh"] at the start of text, and its
// length in bytes; length 0 when there is none.
std::size_t BracketCode(std::string_view text, std::uint32_t& code)
{
    if (!text.starts_with("[\""))
        return 0;
    code = 0;
    std::size_t i = 2;
    // Stopping at offset 10 allows eight digits at most, which is what a 32-bit code can hold
    // without overflow.
    for (; i < text.size() && i < 10; ++i) {
        const char c = text[i];
        const int digit = c >= '0' && c <= '9'   ? c - '0'
                          : c >= 'a' && c <= 'f' ? c - 'a' + 10
                          : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                 : -1;
        if (digit < 0)
            break;
        code = code * 16 + static_cast<std::uint32_t>(digit);
    }
    // For ["03C0"] the digits end at i = 6, and the closing two characters make the length 8. On
    // failure code may hold a partial value, so callers must test the length first.
    if (i == 2 || !text.substr(i).starts_with("\"]") || !IsScalarValue(code))
        return 0;
    return i + 2;
}

}  // namespace

std::uint32_t NameWidth(std::string_view name)
{
    if (name.size() >= 2 && name.front() == '"' && name.back() == '"')
        name = name.substr(1, name.size() - 2);
    std::uint32_t width = 0;
    while (!name.empty()) {
        const std::size_t length = Utf8Length(name);
        name.remove_prefix(length == 0 ? 1 : length);
        ++width;
    }
    return width;
}

std::string DisplayName(std::string_view name)
{
    std::string shown;
    while (!name.empty()) {
        std::uint32_t code = 0;
        // Brackets are tried first because '[' is itself valid UTF-8 and would otherwise be copied
        // as plain text.
        if (const std::size_t length = BracketCode(name, code)) {
            AppendUtf8(shown, code);
            name.remove_prefix(length);
        } else if (const std::size_t valid = Utf8Length(name)) {
            shown.append(name.substr(0, valid));
            name.remove_prefix(valid);
        } else {
            // A Latin-1 byte equals its Unicode code, so E9 becomes C3 A9.
            AppendUtf8(shown, static_cast<unsigned char>(name.front()));
            name.remove_prefix(1);
        }
    }
    return shown;
}

}  // namespace xref

#include "settings/ini_text.h"

#include <algorithm>
#include <cstdint>

namespace platform {
namespace {

constexpr std::string_view kBlanks = " \t\r";

std::string_view Trimmed(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

void AppendUtf8(std::string& out, std::uint32_t code)
{
    if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        code = 0xFFFD;
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// The character a one-letter escape stands for, or 0 for none.
char SimpleEscape(char letter)
{
    switch (letter) {
    case 'a': return '\a';
    case 'b': return '\b';
    case 'f': return '\f';
    case 'n': return '\n';
    case 'r': return '\r';
    case 't': return '\t';
    case 'v': return '\v';
    case '"': case '\'': case '?': case '\\': return letter;
    default: return 0;
    }
}

// Reads the escape after a backslash at text[at]; on return at is past it.
// A hexadecimal escape takes every digit that follows, as Qt's reader does
// (its writer escapes a digit after one), the number held below 2^24 so it
// cannot overflow; an octal one takes up to three digits.
void AppendEscape(std::string& out, std::string_view text, std::size_t& at)
{
    const char letter = text[at++];
    if (const char simple = SimpleEscape(letter)) {
        out += simple;
        return;
    }
    std::uint32_t code = 0;
    if (letter == 'x') {
        for (; at < text.size() && HexDigit(text[at]) >= 0; ++at)
            code = std::min<std::uint32_t>(code * 16 + static_cast<std::uint32_t>(HexDigit(text[at])), 0xFFFFFF);
        AppendUtf8(out, code);
        return;
    }
    if (letter >= '0' && letter <= '7') {
        code = static_cast<std::uint32_t>(letter - '0');
        for (int digits = 1; digits < 3 && at < text.size() && text[at] >= '0' && text[at] <= '7'; ++digits)
            code = code * 8 + static_cast<std::uint32_t>(text[at++] - '0');
        AppendUtf8(out, code);
        return;
    }
    out += letter;  // an unknown escape stands for the letter itself
}

// A value as Qt writes it: quoted parts and plain parts; blanks around the
// plain text are not part of the value.
std::string UnescapedValue(std::string_view text)
{
    std::string value;
    bool quoted = false;
    std::size_t keep = 0;  // the length of value that trailing blanks may not cut
    for (std::size_t at = 0; at < text.size();) {
        const char c = text[at++];
        if (c == '"') {
            quoted = !quoted;
            keep = value.size();
        } else if (c == '\\' && at < text.size()) {
            AppendEscape(value, text, at);
            keep = value.size();
        } else {
            value += c;
            if (quoted || (c != ' ' && c != '\t'))
                keep = value.size();
        }
    }
    value.resize(keep);
    // Qt marks text that starts with '@' by doubling it.
    if (value.rfind("@@", 0) == 0)
        value.erase(0, 1);
    return value;
}

bool NeedsQuotes(std::string_view value)
{
    if (value.empty())
        return false;
    if (value.front() == ' ' || value.front() == '\t' || value.back() == ' ' || value.back() == '\t')
        return true;
    return value.find_first_of(";,=") != std::string_view::npos;
}

// Note: as Qt's writer, a hexadecimal digit right after a \x escape is
// escaped too, as the reader would take it as part of the number.
std::string EscapedValue(std::string_view value)
{
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text = value.rfind('@', 0) == 0 ? "@" : "";
    bool afterHexEscape = false;
    for (const char c : value) {
        const auto byte = static_cast<unsigned char>(c);
        const bool hexEscape = byte < 0x20 || byte == 0x7F || (afterHexEscape && HexDigit(c) >= 0);
        afterHexEscape = false;
        if (c == '"' || c == '\\') {
            text += '\\';
            text += c;
        } else if (c == '\n') {
            text += "\\n";
        } else if (c == '\r') {
            text += "\\r";
        } else if (c == '\t') {
            text += "\\t";
        } else if (hexEscape) {
            text += "\\x";
            text += kHex[byte >> 4];
            text += kHex[byte & 0xF];
            afterHexEscape = true;
        } else {
            text += c;
        }
    }
    return NeedsQuotes(value) ? '"' + text + '"' : text;
}

}  // namespace

std::optional<IniValues> ParseIni(std::string_view text)
{
    IniValues values;
    std::string group = "General";
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = Trimmed(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.empty() || line.front() == ';' || line.front() == '#')
            continue;
        if (line.front() == '[') {
            if (line.back() != ']' || line.size() < 3)
                return std::nullopt;
            group = std::string(line.substr(1, line.size() - 2));
            continue;
        }
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos || equals == 0)
            return std::nullopt;
        values[{group, std::string(Trimmed(line.substr(0, equals)))}] = UnescapedValue(Trimmed(line.substr(equals + 1)));
    }
    return values;
}

std::string FormatIni(const IniValues& values)
{
    std::string text;
    const std::string* group = nullptr;
    for (const auto& [key, value] : values) {
        if (!group || key.first != *group) {
            text += (group ? "\n[" : "[") + key.first + "]\n";
            group = &key.first;
        }
        text += key.second + '=' + EscapedValue(value) + '\n';
    }
    return text;
}

}  // namespace platform

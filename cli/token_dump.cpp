#include "cli/token_dump.h"

namespace cli {
namespace {

// Appends text to escaped as EscapeTokenText gives it.
void AppendEscaped(std::string& escaped, std::string_view text)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
        case '\\': escaped += "\\\\"; break;
        case '\t': escaped += "\\t"; break;
        case '\r': escaped += "\\r"; break;
        case '\n': escaped += "\\n"; break;
        default:
            if (c < 32 || c > 126) {
                escaped += "\\x";
                escaped += kHex[c >> 4];
                escaped += kHex[c & 15];
            } else {
                escaped += ch;
            }
        }
    }
}

}  // namespace

std::string EscapeTokenText(std::string_view text)
{
    std::string escaped;
    escaped.reserve(text.size());
    AppendEscaped(escaped, text);
    return escaped;
}

void DumpTokens(adatools::Lexer& lexer, const std::string& text, std::ostream& out)
{
    // The lines are gathered and written a large piece at a time: a stream
    // writes a piece of this size straight through, where token by token it
    // would make a system call every few KiB.
    constexpr std::size_t kPiece = std::size_t{1} << 18;
    std::string lines;
    lines.reserve(kPiece + 4096);
    std::size_t pos = 1;
    adatools::TTokenKind kind;
    std::string_view token;
    do {
        lexer.GetToken(text, pos, kind, token);
        lines += adatools::TokenKindName(kind);
        lines += '\t';
        AppendEscaped(lines, token);
        lines += '\n';
        if (lines.size() >= kPiece) {
            out.write(lines.data(), static_cast<std::streamsize>(lines.size()));
            lines.clear();
        }
    } while (kind != adatools::tkEndOfText);
    out.write(lines.data(), static_cast<std::streamsize>(lines.size()));
}

}  // namespace cli

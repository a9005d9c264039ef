#include "token_dump.h"

namespace cli {

std::string EscapeTokenText(std::string_view text)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string escaped;
    escaped.reserve(text.size());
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
    return escaped;
}

void DumpTokens(adatools::Lexer& lexer, const std::string& text, std::ostream& out)
{
    std::size_t pos = 1;
    adatools::TTokenKind kind;
    std::string_view token;
    do {
        lexer.GetToken(text, pos, kind, token);
        out << adatools::TokenKindName(kind) << '\t' << EscapeTokenText(token) << '\n';
    } while (kind != adatools::tkEndOfText);
}

}  // namespace cli

#include "cli/token_dump.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace cli {
namespace {

// What one byte of a token's text becomes: at most four bytes.
constexpr std::size_t kMostPerByte = 4;
// The longest kind name and the TAB after it.
constexpr std::size_t kMostBeforeText = 16;

// Writes text at out as EscapeTokenText gives it; returns the end of what
// was written, at most kMostPerByte bytes a byte of text further.
char* EscapeInto(char* out, std::string_view text)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c >= 32 && c <= 126 && c != '\\') {
            *out++ = ch;
            continue;
        }
        *out++ = '\\';
        switch (c) {
        case '\\': *out++ = '\\'; break;
        case '\t': *out++ = 't'; break;
        case '\r': *out++ = 'r'; break;
        case '\n': *out++ = 'n'; break;
        default:
            *out++ = 'x';
            *out++ = kHex[c >> 4];
            *out++ = kHex[c & 15];
        }
    }
    return out;
}

// A kind's name and the TAB after it, in a field of fixed size.
struct KindField {
    std::array<char, kMostBeforeText> bytes{};
    std::size_t length = 0;
};

// The fields of every kind, by kind.
std::array<KindField, adatools::tkEndOfText + 1> KindFields()
{
    std::array<KindField, adatools::tkEndOfText + 1> fields;
    for (std::size_t kind = 0; kind < fields.size(); ++kind) {
        const std::string_view name = adatools::TokenKindName(static_cast<adatools::TTokenKind>(kind));
        KindField& field = fields[kind];
        field.length = std::min(name.size(), kMostBeforeText - 1);
        std::memcpy(field.bytes.data(), name.data(), field.length);
        field.bytes[field.length++] = '\t';
    }
    return fields;
}

// The lines of the dump, made in one buffer and written to out a large
// piece at a time: a stream writes a piece of this size straight through,
// where line by line it would make a system call every few KiB.
class DumpBuffer {
public:
    explicit DumpBuffer(std::ostream& out) : out_(out), bytes_(kPiece, '\0') {}

    // kind is the kind's name and a TAB, padded to kMostBeforeText bytes:
    // copied whole, a copy of a size known here, then passed by its length.
    void AddLine(const KindField& kind, std::string_view text)
    {
        char* at = Room(kMostBeforeText + kMostPerByte * text.size() + 1);
        std::memcpy(at, kind.bytes.data(), kMostBeforeText);
        at += kind.length;
        at = EscapeInto(at, text);
        *at++ = '\n';
        used_ = static_cast<std::size_t>(at - bytes_.data());
    }

    void Flush()
    {
        out_.write(bytes_.data(), static_cast<std::streamsize>(used_));
        used_ = 0;
    }

private:
    static constexpr std::size_t kPiece = std::size_t{1} << 18;

    // Where a line of up to size bytes goes: after the lines already made
    // when it fits, else at the start once they are written, in a buffer
    // grown for a token longer than a piece.
    char* Room(std::size_t size)
    {
        if (used_ + size > bytes_.size()) {
            Flush();
            if (size > bytes_.size())
                bytes_.resize(size);
        }
        return bytes_.data() + used_;
    }

    std::ostream& out_;
    std::string bytes_;
    std::size_t used_ = 0;
};

}  // namespace

std::string EscapeTokenText(std::string_view text)
{
    std::string escaped(kMostPerByte * text.size(), '\0');
    escaped.resize(static_cast<std::size_t>(EscapeInto(escaped.data(), text) - escaped.data()));
    return escaped;
}

void DumpTokens(adatools::Lexer& lexer, std::string_view text, std::ostream& out)
{
    static const auto kinds = KindFields();
    DumpBuffer lines(out);
    std::size_t pos = 1;
    adatools::TTokenKind kind;
    std::string_view token;
    do {
        lexer.GetToken(text, pos, kind, token);
        lines.AddLine(kinds[kind], token);
    } while (kind != adatools::tkEndOfText);
    lines.Flush();
}

}  // namespace cli

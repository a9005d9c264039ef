#include "cli/token_dump.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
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

// The bytes of a short token are copied as one block of kShortToken bytes:
// a copy of a size known here, where a loop over each token's own length
// would mispredict its end at nearly every token.
constexpr std::size_t kShortToken = 16;

constexpr std::uint64_t Repeated(unsigned char byte) { return 0x0101010101010101ULL * byte; }

// Whether every byte of word is printed as it is: 32 to 126, not a
// backslash. Eight bytes at once: a byte below 32 borrows into its top bit
// when 32 is taken off, one above 126 carries into it when 1 is added, and
// a backslash becomes zero when the word is XORed with backslashes.
bool AllPlain(std::uint64_t word)
{
    constexpr std::uint64_t kTopBits = Repeated(0x80);
    const std::uint64_t below32 = (word - Repeated(32)) & ~word & kTopBits;
    const std::uint64_t above126 = ((word & ~kTopBits) + Repeated(1)) | word;
    const std::uint64_t slashes = word ^ Repeated('\\');
    const std::uint64_t backslash = (slashes - Repeated(1)) & ~slashes & kTopBits;
    return (below32 | (above126 & kTopBits) | backslash) == 0;
}

// Copies token to out when it is short, plain, and the block of
// kShortToken bytes from its start lies within the text (ending at
// textEnd): returns the end of the copy, or null to have it escaped.
char* CopyShortPlainToken(char* out, std::string_view token, const char* textEnd)
{
    if (token.empty())  // the end of the text, whose token may point nowhere
        return out;
    if (token.size() > kShortToken || textEnd - token.data() < static_cast<std::ptrdiff_t>(kShortToken))
        return nullptr;
    std::uint64_t words[2];
    std::memcpy(words, token.data(), kShortToken);
    // The bytes past the token count as plain: they are not written.
    for (std::size_t i = 0; i < 2; ++i) {
        const std::size_t inWord = std::min<std::size_t>(8, token.size() - std::min(token.size(), 8 * i));
        const std::uint64_t kept = inWord == 8 ? ~std::uint64_t{0} : (std::uint64_t{1} << (8 * inWord)) - 1;
        words[i] = (words[i] & kept) | (Repeated('a') & ~kept);
    }
    if (!AllPlain(words[0]) || !AllPlain(words[1]))
        return nullptr;
    std::memcpy(out, token.data(), kShortToken);
    return out + token.size();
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
    // text lies in a text that ends at textEnd.
    void AddLine(const KindField& kind, std::string_view text, const char* textEnd)
    {
        char* at = Room(kMostBeforeText + std::max(kMostPerByte * text.size(), kShortToken) + 1);
        std::memcpy(at, kind.bytes.data(), kMostBeforeText);
        at += kind.length;
        char* const copied = CopyShortPlainToken(at, text, textEnd);
        at = copied ? copied : EscapeInto(at, text);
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
        lines.AddLine(kinds[kind], token, text.data() + text.size());
    } while (kind != adatools::tkEndOfText);
    lines.Flush();
}

}  // namespace cli

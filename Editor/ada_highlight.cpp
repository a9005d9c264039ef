// The one place where the editor uses the Ada lexer.
#include "ada_highlight.h"

#include <array>
#include <optional>
#include <string>

#include "lexer.h"

namespace editor {
namespace {

std::optional<HighlightKind> KindOf(adatools::TTokenKind kind, std::string_view token)
{
    switch (kind) {
    case adatools::tkWord:
        if (HighlightedReservedWord(token))
            return HighlightKind::Reserved;
        return std::nullopt;
    case adatools::tkNumber: return HighlightKind::Number;
    case adatools::tkString: return HighlightKind::String;
    case adatools::tkCharacter: return HighlightKind::Character;
    case adatools::tkComment: return HighlightKind::Comment;
    default: return std::nullopt;
    }
}

// Calls visit(kind, start, token) for each token of line, lexed from the
// flag prevWasName, and leaves the flag as the line's tokens leave it.
template <typename Visit>
void LexLine(std::string_view line, bool& prevWasName, Visit visit)
{
    adatools::Lexer lexer;
    lexer.PrevWasName = prevWasName;
    // Note: the line is lexed with its line end, as it stands in the whole
    // text; at the end of a text the lexer would clear the flag.
    std::string text(line);
    text += '\n';
    std::string_view token;
    adatools::TTokenKind kind = adatools::tkEndOfText;
    std::size_t pos = 1;
    while (pos <= line.size()) {
        const std::size_t start = pos;
        lexer.GetToken(text, pos, kind, token);
        visit(kind, start - 1, token);
    }
    if (pos == text.size())
        lexer.GetToken(text, pos, kind, token);  // the line end, which keeps the flag
    prevWasName = lexer.PrevWasName;
}

char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + ('a' - 'A')) : c; }

bool EqualsLowered(std::string_view word, std::string_view lower)
{
    if (word.size() != lower.size())
        return false;
    for (std::size_t i = 0; i < word.size(); ++i)
        if (LowerAscii(word[i]) != lower[i])
            return false;
    return true;
}

constexpr std::array<std::string_view, 4> kNewerReservedWords = {"interface", "overriding", "some",
                                                                  "synchronized"};

}  // namespace

bool HighlightedReservedWord(std::string_view word)
{
    if (adatools::ReservedWord(word))
        return true;
    for (const std::string_view reserved : kNewerReservedWords)
        if (EqualsLowered(word, reserved))
            return true;
    return false;
}

std::vector<HighlightSpan> HighlightLine(std::string_view line, bool& prevWasName)
{
    std::vector<HighlightSpan> spans;
    LexLine(line, prevWasName, [&spans](adatools::TTokenKind kind, std::size_t start, std::string_view token) {
        if (const auto highlight = KindOf(kind, token))
            spans.push_back({start, token.size(), *highlight});
    });
    return spans;
}

bool PrevWasNameAfter(std::string_view line, bool prevWasName)
{
    LexLine(line, prevWasName, [](adatools::TTokenKind, std::size_t, std::string_view) {});
    return prevWasName;
}

LineStart ClassifyLineStart(std::string_view line)
{
    // Layout is the same whatever the flag; only an apostrophe reads it.
    // Note: an editor line holds no line end, so a comment runs to its end.
    std::size_t i = 0;
    while (i < line.size() && static_cast<unsigned char>(line[i]) <= 32)
        ++i;
    if (i == line.size() || line.substr(i, 2) == "--")
        return LineStart::Transparent;
    return line[i] == '\'' ? LineStart::Dependent : LineStart::Independent;
}

}  // namespace editor

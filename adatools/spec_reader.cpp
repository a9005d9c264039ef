/*
 * Matches and collects tokens without regard to ASCII letter case, and lets a SpecReader look one
 * significant token ahead by reading through the shared lexer and then putting position and lexer
 * state back.
 */
#include "adatools/spec_reader.h"

namespace adatools {

bool IsKeyword(std::string_view token, std::string_view keyword)
{
    if (token.size() != keyword.size())
        return false;
    for (std::size_t i = 0; i < token.size(); ++i) {
        char c = token[i];
        // Only token is lowered, so "BEGIN" matches "begin", while a keyword passed as "Begin"
        // could match nothing.
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c + ('a' - 'A'));
        if (c != keyword[i])
            return false;
    }
    return true;
}

void AppendNormalised(std::string& list, std::string_view token)
{
    if (!list.empty())
        list += ' ';
    AppendLowerAscii(list, token);
}

bool SpecReader::NextIs(Reserved word)
{
    const ReadMark mark = Mark();
    // Reading into locals leaves kind_, token_ and reserved_ describing the current token.
    TTokenKind kind;
    std::string_view token;
    lexer_.NonSpaceToken(text_, pos_, kind, token);
    Reset(mark);
    return FindReservedWord(token) == word;
}

bool SpecReader::NextIs(std::string_view keyword)
{
    const ReadMark mark = Mark();
    TTokenKind kind;
    std::string_view token;
    lexer_.NonSpaceToken(text_, pos_, kind, token);
    Reset(mark);
    return IsKeyword(token, keyword);
}

void SpecReader::Reset(const ReadMark& mark)
{
    pos_ = mark.pos;
    lexer_.PrevWasName = mark.prevWasName;
}

}  // namespace adatools

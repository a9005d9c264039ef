#include "identifier_style.h"

namespace adatools {
namespace {

char ToUpper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - ('a' - 'A')) : c; }
char ToLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + ('a' - 'A')) : c; }
bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

std::string MixedCase(std::string_view identifier, bool keepCapitals)
{
    std::string styled(identifier);
    for (std::size_t i = 0; i < styled.size(); ++i) {
        if (i == 0 || identifier[i - 1] == '_')
            styled[i] = ToUpper(styled[i]);
        else if (!keepCapitals)
            styled[i] = ToLower(styled[i]);
    }
    return styled;
}

template <typename CharMap>
std::string MapChars(std::string_view identifier, CharMap map)
{
    std::string styled(identifier);
    for (char& c : styled)
        c = map(c);
    return styled;
}

}  // namespace

IdentifierStyle IdentifierStyleAt(int index)
{
    if (index < styleMixedCase || index > styleNoChange)
        return styleNoChange;
    return static_cast<IdentifierStyle>(index);
}

std::string FormatName(std::string_view identifier, IdentifierStyle style, bool keepCapitals)
{
    if (identifier.empty() || !IsAsciiLetter(identifier.front()))
        return std::string(identifier);
    switch (style) {
    case styleMixedCase: return MixedCase(identifier, keepCapitals);
    case styleUpperCase: return MapChars(identifier, ToUpper);
    case styleLowerCase: return MapChars(identifier, ToLower);
    case styleNoChange: break;
    }
    return std::string(identifier);
}

}  // namespace adatools

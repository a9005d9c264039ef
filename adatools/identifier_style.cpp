#include "adatools/identifier_style.h"

namespace adatools {
namespace {

char ToUpper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - ('a' - 'A')) : c; }
char ToLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + ('a' - 'A')) : c; }
bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Maps each byte of identifier onto the end of out; map is also told whether
// the byte starts a part of the name (the first byte, or one after '_').
template <typename CharMap>
void AppendMapped(std::string& out, std::string_view identifier, CharMap map)
{
    const std::size_t at = out.size();
    out.resize(at + identifier.size());
    char* styled = out.data() + at;
    for (std::size_t i = 0; i < identifier.size(); ++i)
        styled[i] = map(identifier[i], i == 0 || identifier[i - 1] == '_');
}

// True when map leaves every byte of identifier as it is; map is told what
// AppendMapped tells it.
template <typename CharMap>
bool KeepsEveryByte(std::string_view identifier, CharMap map)
{
    for (std::size_t i = 0; i < identifier.size(); ++i)
        if (map(identifier[i], i == 0 || identifier[i - 1] == '_') != identifier[i])
            return false;
    return true;
}

// The byte maps of the styles that change case, for AppendMapped and
// KeepsEveryByte.
char MixedCaseByte(char c, bool startsPart, bool keepCapitals)
{
    if (startsPart)
        return ToUpper(c);
    return keepCapitals ? c : ToLower(c);
}

}  // namespace

IdentifierStyle IdentifierStyleAt(int index)
{
    if (index < styleMixedCase || index > styleNoChange)
        return styleNoChange;
    return static_cast<IdentifierStyle>(index);
}

void AppendFormattedName(std::string& out, std::string_view identifier, IdentifierStyle style, bool keepCapitals)
{
    if (identifier.empty() || !IsAsciiLetter(identifier.front()))
        style = styleNoChange;
    switch (style) {
    case styleMixedCase:
        AppendMapped(out, identifier,
                     [keepCapitals](char c, bool startsPart) { return MixedCaseByte(c, startsPart, keepCapitals); });
        return;
    case styleUpperCase: AppendMapped(out, identifier, [](char c, bool) { return ToUpper(c); }); return;
    case styleLowerCase: AppendMapped(out, identifier, [](char c, bool) { return ToLower(c); }); return;
    case styleNoChange: break;
    }
    out += identifier;
}

bool IsInStyle(std::string_view identifier, IdentifierStyle style, bool keepCapitals)
{
    if (identifier.empty() || !IsAsciiLetter(identifier.front()))
        return true;
    switch (style) {
    case styleMixedCase:
        return KeepsEveryByte(identifier, [keepCapitals](char c, bool startsPart) {
            return MixedCaseByte(c, startsPart, keepCapitals);
        });
    case styleUpperCase: return KeepsEveryByte(identifier, [](char c, bool) { return ToUpper(c); });
    case styleLowerCase: return KeepsEveryByte(identifier, [](char c, bool) { return ToLower(c); });
    case styleNoChange: break;
    }
    return true;
}

std::string FormatName(std::string_view identifier, IdentifierStyle style, bool keepCapitals)
{
    std::string styled;
    AppendFormattedName(styled, identifier, style, keepCapitals);
    return styled;
}

}  // namespace adatools

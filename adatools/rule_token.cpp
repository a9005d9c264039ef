#include "rule_token.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

namespace adatools {
namespace {

using Entry = std::pair<std::string_view, RuleToken>;

constexpr std::array kRuleTokens = {
#define ADATOOLS_RULE_TOKEN_ENTRY(name, text) Entry{text, RuleToken::name},
    ADATOOLS_RULE_TOKENS(ADATOOLS_RULE_TOKEN_ENTRY)
#undef ADATOOLS_RULE_TOKEN_ENTRY
};

constexpr std::size_t kLongestRuleToken = 9;  // "exception", "procedure", "protected"

// Note: an open-addressing hash table built at compile time, since a token
// is classified for every word and delimiter of the text, and most of them
// are in no list: a lookup hashes once and mostly compares once.
constexpr std::size_t kSlots = 128;  // a power of two, over twice the entries
static_assert(kSlots > 2 * kRuleTokens.size());

constexpr std::size_t Hash(std::string_view text)
{
    std::uint32_t hash = 2166136261u;  // FNV-1a
    for (const char c : text)
        hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    return hash & (kSlots - 1);
}

constexpr auto kTable = [] {
    std::array<Entry, kSlots> table{};  // an empty text marks a free slot
    for (const Entry& entry : kRuleTokens) {
        std::size_t slot = Hash(entry.first);
        while (!table[slot].first.empty())
            slot = (slot + 1) & (kSlots - 1);
        table[slot] = entry;
    }
    return table;
}();

RuleToken Lookup(std::string_view lowered)
{
    for (std::size_t slot = Hash(lowered); !kTable[slot].first.empty(); slot = (slot + 1) & (kSlots - 1))
        if (kTable[slot].first == lowered)
            return kTable[slot].second;
    return RuleToken::Other;
}

bool EqualsIgnoringAsciiCase(std::string_view text, std::string_view lower)
{
    return text.size() == lower.size() && std::equal(text.begin(), text.end(), lower.begin(), [](char c, char l) {
               return ((c >= 'A' && c <= 'Z') ? static_cast<char>(c + ('a' - 'A')) : c) == l;
           });
}

}  // namespace

bool LaterReservedWord(std::string_view word)
{
    for (const std::string_view later : {"interface", "overriding", "synchronized", "some"})
        if (EqualsIgnoringAsciiCase(word, later))
            return true;
    return false;
}

RuleToken ClassifyRuleToken(TTokenKind kind, std::string_view text)
{
    if (kind == tkDelimiter)
        return Lookup(text);
    if (kind != tkWord || text.size() > kLongestRuleToken)
        return RuleToken::Other;
    // Note: lowered in a small buffer; this runs for every word of the text.
    std::array<char, kLongestRuleToken> lowered{};
    std::transform(text.begin(), text.end(), lowered.begin(),
                   [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + ('a' - 'A')) : c; });
    return Lookup(std::string_view(lowered.data(), text.size()));
}

}  // namespace adatools

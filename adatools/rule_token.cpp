#include "rule_token.h"

#include <algorithm>
#include <array>
#include <utility>

namespace adatools {
namespace {

using Entry = std::pair<std::string_view, RuleToken>;

constexpr auto kSortedRuleTokens = [] {
    std::array entries = {
#define ADATOOLS_RULE_TOKEN_ENTRY(name, text) Entry{text, RuleToken::name},
        ADATOOLS_RULE_TOKENS(ADATOOLS_RULE_TOKEN_ENTRY)
#undef ADATOOLS_RULE_TOKEN_ENTRY
    };
    std::sort(entries.begin(), entries.end());
    return entries;
}();

constexpr std::size_t kLongestRuleToken = 9;  // "exception", "procedure", "protected"

RuleToken Lookup(std::string_view lowered)
{
    const auto found = std::lower_bound(kSortedRuleTokens.begin(), kSortedRuleTokens.end(), lowered,
                                        [](const Entry& entry, std::string_view key) { return entry.first < key; });
    return found != kSortedRuleTokens.end() && found->first == lowered ? found->second : RuleToken::Other;
}

}  // namespace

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

/*
 * Finds text by trying each position in turn, and keeps the running state of a Replace All.
 */
#include "search_steps.h"

namespace editor {
namespace {

char16_t LowerAscii(char16_t c) { return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + (u'a' - u'A')) : c; }

// Starts at index 1 because FindForward has already compared the first character; the caller also
// ensures that the pattern fits at this position.
bool MatchesAt(std::u16string_view text, std::size_t at, std::u16string_view pattern)
{
    for (std::size_t i = 1; i < pattern.size(); ++i)
        if (LowerAscii(text[at + i]) != LowerAscii(pattern[i]))
            return false;
    return true;
}

}  // namespace

std::size_t FindForward(std::u16string_view text, std::u16string_view pattern, std::size_t start)
{
    // start is checked before the subtraction, which is unsigned and would wrap.
    if (pattern.empty() || start > text.size() || text.size() - start < pattern.size())
        return std::u16string_view::npos;
    const char16_t first = LowerAscii(pattern.front());
    const std::size_t last = text.size() - pattern.size();
    for (std::size_t at = start; at <= last; ++at)
        if (LowerAscii(text[at]) == first && MatchesAt(text, at, pattern))
            return at;
    return std::u16string_view::npos;
}

bool ReplaceAllTally::Take(ReplaceAnswer answer)
{
    // Kept for Asks and Cancelled, which judge by the latest answer alone.
    answer_ = answer;
    const bool replaces = answer == ReplaceAnswer::Yes || answer == ReplaceAnswer::All;
    if (replaces)
        ++count_;
    return replaces;
}

std::string SearchCompleteMessage(int count)
{
    return "Search complete: " + std::to_string(count) + " replacement" + (count == 1 ? "" : "s") + " made";
}

}  // namespace editor

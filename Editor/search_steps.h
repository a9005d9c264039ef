// The steps of Find and Replace that need no window: the forward search and
// the tally of a Replace All.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace editor {

// The position of the first occurrence of pattern in text that starts at
// start or later, or npos when there is none (and for an empty pattern).
// Letter case is ignored for the ASCII letters, the only ones whose case the
// program ever changes; an occurrence may stand anywhere, inside a word too.
// The search never goes on from the start of the text.
std::size_t FindForward(std::u16string_view text, std::u16string_view pattern, std::size_t start);

enum class ReplaceAnswer { Yes, No, Cancel, All };

// The answers of one Replace All: it asks about each occurrence until the
// user answers All, stops at Cancel, and counts the replacements made.
class ReplaceAllTally {
public:
    // Whether the next occurrence is to be asked about.
    bool Asks() const { return answer_ != ReplaceAnswer::All; }
    // Takes the answer about the current occurrence (All once it was given);
    // returns whether that occurrence is to be replaced.
    bool Take(ReplaceAnswer answer);
    bool Cancelled() const { return answer_ == ReplaceAnswer::Cancel; }
    int Count() const { return count_; }

private:
    ReplaceAnswer answer_ = ReplaceAnswer::No;
    int count_ = 0;
};

// "Search complete: N replacements made", without the "s" when N is 1.
std::string SearchCompleteMessage(int count);

}  // namespace editor

#include "changed_lines.h"

#include <algorithm>

namespace editor {
namespace {

bool AtLineStart(std::u16string_view text, std::size_t at) { return at == 0 || text[at - 1] == u'\n'; }

}  // namespace

ChangedLines FindChangedLines(std::u16string_view oldText, std::u16string_view newText)
{
    const std::size_t shorter = std::min(oldText.size(), newText.size());
    std::size_t prefix = 0;
    while (prefix < shorter && oldText[prefix] == newText[prefix])
        ++prefix;
    if (prefix == oldText.size() && prefix == newText.size())
        return {prefix, prefix, prefix, prefix};
    while (!AtLineStart(oldText, prefix))
        --prefix;

    std::size_t suffix = 0;
    while (suffix < shorter - prefix && oldText[oldText.size() - 1 - suffix] == newText[newText.size() - 1 - suffix])
        ++suffix;
    // The common end begins at a line start, or is nothing.
    while (suffix > 0 && !AtLineStart(oldText, oldText.size() - suffix))
        --suffix;
    return {prefix, oldText.size() - suffix, prefix, newText.size() - suffix};
}

}  // namespace editor

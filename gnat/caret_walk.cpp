#include "gnat/caret_walk.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace gnat {

CaretLine CaretLineFor(int reportedLine, int lineCount)
{
    if (reportedLine < 1)
        return {0, false};
    if (reportedLine > lineCount)
        return {lineCount - 1, false};
    return {reportedLine - 1, true};
}

// Note: the columns are counted in 64 bits and the column is compared, not
// shifted, so that no column (INT_MIN, say) and no line of TABs overflows.
int CaretColumnOffset(std::u16string_view lineText, int reportedColumn)
{
    constexpr std::int64_t tabStop = 8;
    const std::int64_t wanted = std::int64_t{reportedColumn} - 1;
    std::int64_t visual = 0;
    std::size_t offset = 0;
    while (visual < wanted && offset < lineText.size()) {
        visual = lineText[offset] == u'\t' ? (visual / tabStop + 1) * tabStop : visual + 1;
        ++offset;
    }
    return static_cast<int>(std::min<std::size_t>(offset, INT_MAX));
}

}  // namespace gnat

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

namespace {

// The 0-based column after character, which starts at column visual. The
// columns are counted in 64 bits, so no line of TABs overflows.
std::int64_t ColumnAfter(char16_t character, std::int64_t visual)
{
    constexpr std::int64_t tabStop = 8;
    return character == u'\t' ? (visual / tabStop + 1) * tabStop : visual + 1;
}

}  // namespace

// The column is compared, not shifted, so that no column (INT_MIN, say)
// overflows.
int CaretColumnOffset(std::u16string_view lineText, int reportedColumn)
{
    const std::int64_t wanted = std::int64_t{reportedColumn} - 1;
    std::int64_t visual = 0;
    std::size_t offset = 0;
    while (visual < wanted && offset < lineText.size()) {
        visual = ColumnAfter(lineText[offset], visual);
        ++offset;
    }
    return static_cast<int>(std::min<std::size_t>(offset, INT_MAX));
}

int ReportedColumn(std::u16string_view lineText, int offset)
{
    std::int64_t visual = 0;
    const std::size_t end = std::min<std::size_t>(std::max(offset, 0), lineText.size());
    for (std::size_t k = 0; k < end; ++k)
        visual = ColumnAfter(lineText[k], visual);
    return static_cast<int>(std::min<std::int64_t>(visual + 1, INT_MAX));
}

}  // namespace gnat

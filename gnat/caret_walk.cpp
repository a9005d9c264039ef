#include "gnat/caret_walk.h"

namespace gnat {

CaretLine CaretLineFor(int reportedLine, int lineCount)
{
    if (reportedLine < 1)
        return {0, false};
    if (reportedLine > lineCount)
        return {lineCount - 1, false};
    return {reportedLine - 1, true};
}

int CaretColumnOffset(std::u16string_view lineText, int reportedColumn)
{
    constexpr int tabStop = 8;
    int visual = 0;
    int offset = 0;
    while (visual < reportedColumn - 1 && offset < int(lineText.size())) {
        visual = lineText[static_cast<std::size_t>(offset)] == u'\t' ? (visual / tabStop + 1) * tabStop : visual + 1;
        ++offset;
    }
    return offset;
}

}  // namespace gnat

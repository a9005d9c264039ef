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

namespace {

// The 0-based column after character, which starts at column visual.
int ColumnAfter(char16_t character, int visual)
{
    constexpr int tabStop = 8;
    return character == u'\t' ? (visual / tabStop + 1) * tabStop : visual + 1;
}

}  // namespace

int CaretColumnOffset(std::u16string_view lineText, int reportedColumn)
{
    int visual = 0;
    int offset = 0;
    while (visual < reportedColumn - 1 && offset < int(lineText.size())) {
        visual = ColumnAfter(lineText[static_cast<std::size_t>(offset)], visual);
        ++offset;
    }
    return offset;
}

int ReportedColumn(std::u16string_view lineText, int offset)
{
    int visual = 0;
    for (int k = 0; k < offset && k < int(lineText.size()); ++k)
        visual = ColumnAfter(lineText[static_cast<std::size_t>(k)], visual);
    return visual + 1;
}

}  // namespace gnat

#include "key_edits.h"

#include <algorithm>

namespace editor {
namespace {

constexpr char16_t kBlank = u' ';

KeyEdit Replaced(std::u16string line, std::size_t caret)
{
    return {KeyEdit::ReplaceLine, std::move(line), caret};
}

// The leading run of TABs and blanks of the whole line.
std::u16string_view Indentation(std::u16string_view line)
{
    const std::size_t end = line.find_first_not_of(u" \t");
    return line.substr(0, end == std::u16string_view::npos ? line.size() : end);
}

KeyEdit NewLineWithIndentation(std::u16string_view line, std::size_t column)
{
    const std::u16string_view indentation = Indentation(line);
    std::u16string result(line.substr(0, column));
    result += u'\n';
    result += indentation;
    const std::size_t caret = result.size();
    result += line.substr(column);
    return Replaced(std::move(result), caret);
}

// Blanks up to the next tab stop after column: at least one.
KeyEdit BlanksToNextStop(std::u16string_view line, std::size_t column, int tabSize)
{
    const std::size_t stop = static_cast<std::size_t>(std::max(tabSize, 1));
    const std::size_t count = stop - column % stop;
    std::u16string result(line.substr(0, column));
    result.append(count, kBlank);
    result += line.substr(column);
    return Replaced(std::move(result), column + count);
}

bool OnlyBlanksBefore(std::u16string_view line, std::size_t column)
{
    const std::u16string_view before = line.substr(0, column);
    return std::all_of(before.begin(), before.end(), [](char16_t c) { return c == kBlank; });
}

// Back to the previous tab stop when only blanks stand before the caret;
// otherwise the control's own backspace.
KeyEdit BackToPreviousStop(std::u16string_view line, std::size_t column, int tabSize)
{
    if (tabSize < 1 || column == 0 || !OnlyBlanksBefore(line, column))
        return {};
    const std::size_t stop = static_cast<std::size_t>(tabSize);
    const std::size_t count = column % stop == 0 ? stop : column % stop;
    std::u16string result(line.substr(0, column - count));
    result += line.substr(column);
    return Replaced(std::move(result), column - count);
}

}  // namespace

KeyEdit EditForKey(EditKey key, std::u16string_view line, std::size_t column, bool hadSelection,
                   const KeySettings& settings)
{
    column = std::min(column, line.size());
    switch (key) {
    case EditKey::Return: return NewLineWithIndentation(line, column);
    case EditKey::DeleteLine: return {KeyEdit::DeleteLine, {}, 0};
    case EditKey::Tab:
        if (settings.useTabs)
            return {};
        return BlanksToNextStop(line, column, settings.tabSize);
    case EditKey::Backspace:
        // Note: a BACKSPACE with text selected deletes the selection only,
        // as in every other editor, not a character beyond it as well.
        if (settings.useTabs || hadSelection)
            return {};
        return BackToPreviousStop(line, column, settings.tabSize);
    }
    return {};
}

std::size_t CaretAfterLineDelete(std::size_t caret, std::size_t textLength)
{
    if (textLength <= caret)
        return textLength == 0 ? 0 : textLength - 1;
    return caret;
}

}  // namespace editor

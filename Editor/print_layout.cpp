/*
 * Builds a print job's header and body lines as strings, without touching a printer.
 */
#include "print_layout.h"

#include <algorithm>

namespace editor {

std::u16string ExpandTabs(std::u16string_view line, int tabSize)
{
    // The clamp to 1 keeps the modulo below from dividing by zero.
    const std::size_t stop = static_cast<std::size_t>(std::max(tabSize, 1));
    std::u16string expanded;
    expanded.reserve(line.size());
    for (const char16_t c : line) {
        // With stop 4 and "ab" so far, a TAB adds 4 - 2 % 4 = 2 blanks.
        if (c == u'\t')
            expanded.append(stop - expanded.size() % stop, u' ');
        else
            expanded += c;
    }
    return expanded;
}

std::u16string PageLine(int page, std::u16string_view caption)
{
    const std::string number = std::to_string(page);
    std::u16string line = u"     Page ";
    line.append(number.begin(), number.end());
    line += u" of ";
    line += caption;
    return line;
}

std::u16string BodyLine(std::u16string_view line, int tabSize) { return u"  " + ExpandTabs(line, tabSize); }

}  // namespace editor

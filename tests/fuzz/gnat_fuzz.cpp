// libFuzzer target for what Kestrix reads of a GNAT tool's output and how it
// splits a tool command: any bytes must parse without undefined behaviour,
// a place must hold bounded numbers, the caret must land inside its line,
// the filter may only drop lines, and the command split must keep the file
// name as one argument.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "gnat/caret_walk.h"
#include "gnat/message_place.h"
#include "gnat/output_filter.h"
#include "gnat/tool_command.h"

namespace {

// The text as UTF-16 code units, one a byte: enough for the caret walk,
// which counts units and TABs.
std::u16string Widened(std::string_view text) { return std::u16string(text.begin(), text.end()); }

void CheckPlace(std::string_view line)
{
    const gnat::PlaceParse parse = gnat::ParseMessagePlace(line);
    const auto* place = std::get_if<gnat::MessagePlace>(&parse);
    if (!place)
        return;
    if (place->line < -gnat::kFarthestPlace || place->line > gnat::kFarthestPlace ||
        place->column < -gnat::kFarthestPlace || place->column > gnat::kFarthestPlace)
        std::abort();
    const int offset = gnat::CaretColumnOffset(Widened(line), place->column);
    if (offset < 0 || static_cast<std::size_t>(offset) > line.size())
        std::abort();
    const gnat::CaretLine caret = gnat::CaretLineFor(place->line, 3);
    if (caret.index < 0 || caret.index > 2)
        std::abort();
    if (gnat::ReportedFile("/build/", place->name).empty())
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (std::string_view line; gnat::NextLine(text, start, line);)
        lines.push_back(line);
    for (std::string_view line : lines)
        CheckPlace(line);

    // The kept lines are the input's lines, in order, less some.
    const gnat::OutputLines kept = gnat::KeptOutputLines(text);
    std::size_t next = 0;
    for (std::size_t k = 0; k < kept.size(); ++k) {
        while (next < lines.size() && lines[next] != kept[k])
            ++next;
        if (next == lines.size() || gnat::IsProgressLine(kept[k]))
            std::abort();
        ++next;
    }

    // The first line as a command, the second as a file name.
    const std::string command = lines.empty() ? std::string() : std::string(lines[0]);
    const std::string file = lines.size() < 2 ? std::string("x.adb") : std::string(lines[1]);
    const std::vector<std::string> words = gnat::ToolArguments(command, file);
    if (words.empty() || !words.back().ends_with(file))
        std::abort();
    for (std::size_t k = 0; k + 1 < words.size(); ++k)
        if (words[k].empty() || words[k].find(' ') != std::string::npos)
            std::abort();
    return 0;
}

/*
 * Scans a command string once, cutting at spaces only, so tabs and quotes stay inside the words.
 */
#include "gnat/tool_command.h"

namespace gnat {

std::vector<std::string> ToolArguments(std::string_view command, std::string_view fileName)
{
    std::vector<std::string> words;
    std::size_t start = command.find_first_not_of(' ');
    while (start != std::string_view::npos) {
        const std::size_t end = command.find(' ', start);
        words.emplace_back(command.substr(start, end == std::string_view::npos ? end : end - start));
        // After the last word end is npos; searching from command.size() finds nothing, which ends
        // the loop.
        start = command.find_first_not_of(' ', end == std::string_view::npos ? command.size() : end);
    }
    words.emplace_back(fileName);
    return words;
}

}  // namespace gnat

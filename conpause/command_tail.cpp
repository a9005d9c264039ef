/*
 * Splits the launcher's arguments into what a start needs and a one-line text for messages,
 * working on a copy of the list.
 */
#include "conpause/command_tail.h"

namespace conpause {

std::optional<CommandTail> ParseCommandTail(const std::vector<std::string>& args, std::string* tailText)
{
    std::vector<std::string> argv = args;
    if (!argv.empty() && !argv.front().empty() && argv.front().front() == '"')
        argv.front().erase(0, 1);
    std::string text;
    for (const std::string& arg : argv) {
        if (!text.empty())
            text += ' ';
        text += arg;
    }
    *tailText = text;
    if (argv.empty())
        return std::nullopt;
    const std::string& path = argv.front();
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return std::nullopt;
    // For "/opt/app/run" the last slash is at 8, so the directory is "/opt/app/".
    return CommandTail{text, path, path.substr(0, slash + 1), argv};
}

}  // namespace conpause

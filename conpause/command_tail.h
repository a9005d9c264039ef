// The launcher's command tail: the program to run and its arguments.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace conpause {

struct CommandTail {
    std::string text;                // the whole tail, arguments joined by blanks
    std::string programPath;         // names the program in messages
    std::string directory;           // the program's directory, "/" kept at its end
    std::vector<std::string> argv;   // the program's own argument list, programPath first
};

// Reads the arguments after the launcher's own name. A double quote that
// opens the first one is dropped (the form a Windows-style caller writes).
// Returns nothing when there is no argument or the program path holds no
// "/": the caller reports the tail as a command error. text is filled in
// either way through *tailText.
std::optional<CommandTail> ParseCommandTail(const std::vector<std::string>& args, std::string* tailText);

}  // namespace conpause

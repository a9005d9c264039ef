// The launcher's two ways to run a program: here, on the launcher's own
// console (or none), and in a terminal window of its own.
#pragma once

#include <string>
#include <vector>

#include "conpause/command_tail.h"

namespace conpause {

struct Console {
    bool present = false;   // messages and the prompt go to standard output
    int linkFd = -1;        // the outer launcher, when running inside a terminal window
};

// Starts the program in its directory and process group, with marker in
// its environment; reports its pid (through the link, or in the hand-over
// file); waits for it; then, with a console, writes the prompt and waits
// for RETURN. Returns the program's exit code, or 1 when it could not
// start. A stop signal or the link's closing ends the program (its whole
// group) and the launcher.
int RunHere(const CommandTail& tail, const Console& console, const std::string& marker);

// Opens a terminal window with a second launcher in it (args are this
// launcher's arguments) and stays until that one ends, writing the
// hand-over file for it; returns its exit code. Without a terminal, says
// "Console not available" and runs the program without a console.
int RunInTerminalWindow(const CommandTail& tail, const std::vector<std::string>& args);

// Shows a message: on the console, waiting for RETURN as an OK button
// would, or on standard error.
void ShowMessage(const Console& console, const std::string& title, const std::string& text);

// The argument that starts the inner launcher: --console-link PATH MARKER TAIL...
inline constexpr const char* kConsoleLinkOption = "--console-link";

}  // namespace conpause

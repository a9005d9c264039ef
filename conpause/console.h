// The console: the terminal the launcher's input and output are on.
#pragma once

#include <optional>
#include <string>
#include <termios.h>

namespace conpause {

// True when standard input and output are both a terminal.
bool HasTerminal();

// Writes all of text to standard output (or error); no buffering, so that
// the order against the program's own output is kept.
void WriteOut(const std::string& text);
void WriteErr(const std::string& text);

// The terminal's settings and its foreground, kept across the program's
// run: a program that ends with echo off, or in raw mode, must not leave
// the prompt unanswerable.
class TerminalKeeper {
public:
    TerminalKeeper();             // remembers the settings when stdin is a terminal
    void TakeBack() const;        // foreground to the launcher, settings restored

private:
    std::optional<termios> saved_;
};

// How a wait for RETURN ended.
enum class WaitEnd { Line, EndOfInput, Stop };

// Reads standard input until a line ends (RETURN, as LF or CR), input ends
// or fails, a stop signal arrives (its number in *stopSignal, 0 when the
// link closed), or linkFd (when not -1) is closed by the other side.
// Sleeps in poll() throughout: it never spins.
WaitEnd WaitForReturn(int linkFd, int* stopSignal);

}  // namespace conpause

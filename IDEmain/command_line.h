// The command line of kestrix: kestrix [--help] [--version] [--] [FILE...].
#pragma once

#include <string>
#include <vector>

namespace idemain {

struct CommandLine {
    bool help = false;
    bool version = false;
    std::string error;               // a wrong call; empty when all is well
    std::vector<std::string> files;  // as given, in order
};

// Reads the arguments after the program name. "--" ends the options; a
// lone "-" and any other argument are file names. Qt's own options (-style,
// -platform ...) are taken out by QApplication before and never reach here.
CommandLine ParseCommandLine(const std::vector<std::string>& args);

// The names kestrix starts with, sorted: projects (a ".gpr" file, an
// "alire.toml", or a folder, which holds one of them) and the Ada files
// opened in editors, each in the order given.
struct StartNames {
    std::vector<std::string> projects;
    std::vector<std::string> files;
    bool operator==(const StartNames&) const = default;
};
StartNames SortStartNames(const std::vector<std::string>& names);

// The usage text of --help.
std::string UsageText();

// The line kestrix gives when it cannot open a display, given the values of
// QT_QPA_PLATFORM, DISPLAY and WAYLAND_DISPLAY (null or empty when unset).
std::string NoDisplayMessage(const char* platform, const char* display, const char* waylandDisplay);

// A file name made absolute against currentDir, with "." and ".." resolved
// as text (links are not followed, as the user typed the name).
std::string AbsoluteFileName(const std::string& name, const std::string& currentDir);

}  // namespace idemain

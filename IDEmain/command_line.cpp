/*
 * Turns the arguments of a call into plain data and builds the texts that answer it; nothing is
 * printed here and no state is kept between calls. ParseCommandLine separates options from names,
 * AbsoluteFileName frees a name from the current folder, and SortStartNames parts projects from
 * files to edit, for which it asks the disk about folders.
 */
#include "IDEmain/command_line.h"

#include <filesystem>
#include <system_error>

#include "gnat/project_location.h"

namespace idemain {

CommandLine ParseCommandLine(const std::vector<std::string>& args)
{
    CommandLine result;
    bool optionsEnded = false;
    for (const std::string& arg : args) {
        // The size test comes before arg[0] is read, so an empty argument is taken as a file name
        // too. After "--" even "--help" is one.
        if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
            result.files.push_back(arg);
        } else if (arg == "--") {
            optionsEnded = true;
        } else if (arg == "--help" || arg == "-h") {
            result.help = true;
        } else if (arg == "--version") {
            result.version = true;
        } else if (result.error.empty()) {
            // Only the first unknown option is reported: "-x -y" names -x. The loop still goes on,
            // so a later --help is seen, and main answers that before it looks at the error.
            result.error = "unknown option '" + arg + "' (try 'kestrix --help')";
        }
    }
    return result;
}

StartNames SortStartNames(const std::vector<std::string>& names)
{
    StartNames sorted;
    for (const std::string& name : names) {
        std::error_code error;
        // With the error_code form a name that does not exist gives false instead of an exception,
        // and so lands in files.
        const bool project = gnat::IsProjectFileName(name) || std::filesystem::is_directory(name, error);
        (project ? sorted.projects : sorted.files).push_back(name);
    }
    return sorted;
}

std::string UsageText()
{
    return "Usage: kestrix [OPTION]... [FILE]...\n"
           "Kestrix, a small IDE for Ada built around the GNAT tools.\n"
           "Opens each FILE (an Ada specification .ads or body .adb) in an editor window.\n"
           "A FILE that is a GNAT project (.gpr), an Alire crate's alire.toml, or a folder\n"
           "holding one of them is opened as the project that is built and run.\n"
           "\n"
           "  -h, --help     show this help and exit\n"
           "      --version  show the version and exit\n"
           "      --         treat every argument after it as a file name\n"
           "\n"
           "Settings are kept in $XDG_CONFIG_HOME/Kestrix/Kestrix.conf (~/.config when unset).\n";
}

std::string NoDisplayMessage(const char* platform, const char* display, const char* waylandDisplay)
{
    const auto set = [](const char* value) { return value != nullptr && *value != '\0'; };
    const std::string start = "kestrix: cannot show its windows: ";
    // The first value that is set decides the message: with a platform given, the displays go
    // unmentioned even when they are set.
    if (set(platform))
        return start + "the platform \"" + platform + "\" (QT_QPA_PLATFORM) cannot be started";
    if (set(display))
        return start + "the display \"" + display + "\" cannot be opened";
    if (set(waylandDisplay))
        return start + "the Wayland display \"" + waylandDisplay + "\" cannot be opened";
    return start + "neither DISPLAY nor WAYLAND_DISPLAY is set (Kestrix needs an X11 or Wayland desktop session)";
}

std::string AbsoluteFileName(const std::string& name, const std::string& currentDir)
{
    const std::filesystem::path path(name);
    // For example, "../a.adb" in /home/u/src is joined to /home/u/src/../a.adb and comes out as
    // /home/u/a.adb.
    const std::filesystem::path absolute = path.is_absolute() ? path : std::filesystem::path(currentDir) / path;
    return absolute.lexically_normal().string();
}

}  // namespace idemain

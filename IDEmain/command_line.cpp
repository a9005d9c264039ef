#include "IDEmain/command_line.h"

#include <filesystem>

namespace idemain {

CommandLine ParseCommandLine(const std::vector<std::string>& args)
{
    CommandLine result;
    bool optionsEnded = false;
    for (const std::string& arg : args) {
        if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
            result.files.push_back(arg);
        } else if (arg == "--") {
            optionsEnded = true;
        } else if (arg == "--help" || arg == "-h") {
            result.help = true;
        } else if (arg == "--version") {
            result.version = true;
        } else if (result.error.empty()) {
            result.error = "unknown option '" + arg + "' (try 'kestrix --help')";
        }
    }
    return result;
}

std::string UsageText()
{
    return "Usage: kestrix [OPTION]... [FILE]...\n"
           "Kestrix, a small IDE for Ada built around the GNAT tools.\n"
           "Opens each FILE (an Ada specification .ads or body .adb) in an editor window.\n"
           "\n"
           "  -h, --help     show this help and exit\n"
           "      --version  show the version and exit\n"
           "      --         treat every argument after it as a file name\n"
           "\n"
           "Settings are kept in $XDG_CONFIG_HOME/Kestrix/Kestrix.conf (~/.config when unset).\n";
}

std::string AbsoluteFileName(const std::string& name, const std::string& currentDir)
{
    const std::filesystem::path path(name);
    const std::filesystem::path absolute = path.is_absolute() ? path : std::filesystem::path(currentDir) / path;
    return absolute.lexically_normal().string();
}

}  // namespace idemain

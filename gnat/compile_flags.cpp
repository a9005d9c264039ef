/*
 * Builds the switch text by appending to one string in a fixed order, so equal options give equal
 * text.
 */
#include "gnat/compile_flags.h"

namespace gnat {

std::string CompileFlags(const CompilerOptions& options)
{
    std::string flags;
    // Both 0 and -1 add no switch.
    if (options.Optimisation > 0)
        flags += "-O" + std::to_string(options.Optimisation) + " ";
    if (options.DebugInfo)
        flags += "-g ";
    if (options.Recompile)
        flags += "-f ";

    // Gathered apart so that "-gnat" appears once, and only before a letter: Ada83 and Warnings
    // alone give "-gnato83we ".
    std::string letters;
    if (!options.SuppressOverflow)
        letters += "o";
    if (options.NoChecks)
        letters += "p";
    if (options.Ada83)
        letters += "83";
    if (options.Inlining)
        letters += "n";
    if (options.Assertions)
        letters += "a";
    if (options.Warnings)
        letters += "we";
    if (!letters.empty())
        flags += "-gnat" + letters + " ";
    return flags;
}

}  // namespace gnat

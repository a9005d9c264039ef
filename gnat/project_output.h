// Which lines of a project build's output are progress, dropped from the
// Error messages window as gnatmake's progress lines are.
#pragma once

#include <string_view>

namespace gnat {

// True for a progress line of gprbuild or of Alire's alr around it:
// gnatmake's own progress lines; gprbuild's phase titles ("Setup",
// "Compile", "Bind", "Link", "Build Libraries"), its indented lines that
// name a step in brackets ("   [Ada]          main.adb", "   [gprbind]
// main.bexch") and "Build finished successfully in ..."; alr's notes
// ("Note: ...", "ⓘ ...", "Success: ...", "Nothing to update.", and its
// word that the community index is turned off), and the
// blank lines gprbuild puts between its failure lines. Errors,
// warnings and gprbuild's failure lines ("gprbuild: *** compilation phase
// failed", "   compilation of main.adb failed") are kept word for word.
bool IsProjectProgressLine(std::string_view line);

}  // namespace gnat

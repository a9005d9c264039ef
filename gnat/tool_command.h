// The words of a GNAT tool's command line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace gnat {

// The words of command split on blanks (the program first, then its
// switches; runs of blanks make no empty words), then fileName as one more
// argument, exactly as given, blanks and letter case kept.
std::vector<std::string> ToolArguments(std::string_view command, std::string_view fileName);

}  // namespace gnat

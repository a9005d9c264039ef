// Which lines of a GNAT tool's output are kept for the Error messages window.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace gnat {

// True for a progress line of the build tool, which is dropped: one that begins
// with "gcc ", "gnatbind " or "gnatlink ", also under the installed names
// that carry a target prefix and/or a version suffix (as
// "x86_64-linux-gnu-gcc-12 "), and one that contains "up to date" anywhere.
// Every comparison is case-sensitive.
bool IsProgressLine(std::string_view line);

// The lines of a tool's output; a line ends at CR LF, LF or CR, and a last
// line without an end counts too.
std::vector<std::string> SplitLines(std::string_view text);

// The lines of output that are not progress lines, in their order; a
// project build's tools pass their own test of a progress line.
std::vector<std::string> KeptOutputLines(std::string_view output, bool (*isProgress)(std::string_view) = IsProgressLine);

}  // namespace gnat

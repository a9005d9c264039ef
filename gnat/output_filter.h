// Which lines of a GNAT tool's output are kept for the Error messages window.
#pragma once

#include <string_view>

#include "gnat/output_lines.h"

namespace gnat {

// True for a progress line of the build tool, which is dropped: one that begins
// with "gcc ", "gnatbind " or "gnatlink ", also under the installed names
// that carry a target prefix and/or a version suffix (as
// "x86_64-linux-gnu-gcc-12 "), and one that contains "up to date" anywhere.
// Every comparison is case-sensitive.
bool IsProgressLine(std::string_view line);

// Reads the line of text that begins at start, and moves start past the
// line's end: a line ends at CR LF, LF or CR, and a last line without an end
// counts too. False, with nothing changed, when no line begins at start.
bool NextLine(std::string_view text, std::size_t& start, std::string_view& line);

// The lines of output that are not progress lines, in their order; a
// project build's tools pass their own test of a progress line.
// Note: one pass and one block for all of them, so a million lines or one
// line of 50 MB take about the room of the output itself.
OutputLines KeptOutputLines(std::string_view output, bool (*isProgress)(std::string_view) = IsProgressLine);

}  // namespace gnat

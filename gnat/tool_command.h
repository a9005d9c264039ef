// The program and arguments of a GNAT tool run, and the parts of a source path.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace gnat {

// The words of command split on blanks (the program first, then its
// switches; runs of blanks make no empty words), then fileName as one more
// argument, exactly as given, blanks and letter case kept.
std::vector<std::string> ToolArguments(std::string_view command, std::string_view fileName);

// The directory part of path, up to and including its last "/"; empty
// when it has none.
std::string DirectoryPart(std::string_view path);

// The file part of path, after its last "/".
std::string FilePart(std::string_view path);

// True when fileName ends in ".adb", in any letter case: the part from its
// last "." on, when no "/" follows that ".". Only a body can be built as a
// program; an empty name (an untitled editor) is none.
bool IsBodyFileName(std::string_view fileName);

// The tool of Compile File for fileName, before the switch text. A
// specification (".ads", in any letter case) is checked only (-gnatc):
// GNAT generates no code for a package specification that needs a body and
// fails on it with "cannot generate code"; a check also finds every error
// of one that does not.
std::string_view CompileFileTool(std::string_view fileName);

}  // namespace gnat

// The parts of a source file's path that the build rules need: its folder,
// its name, its extension, the program built from it, and the name as a
// tool's argument.
#pragma once

#include <string>
#include <string_view>

namespace gnat {

// The directory part of path, up to and including its last "/"; empty
// when it has none.
std::string DirectoryPart(std::string_view path);

// The file part of path, after its last "/".
std::string FilePart(std::string_view path);

// True when fileName ends in ".adb", in any letter case: the part from its
// last "." on, when no "/" follows that ".". Only a body can be built as a
// program; an empty name (an untitled editor) is none.
bool IsBodyFileName(std::string_view fileName);

// True when fileName ends in ".ads", in any letter case, as above.
bool IsSpecFileName(std::string_view fileName);

// The program built from path: path without its extension, which must
// stand in the file's own name (hello.adb gives hello); empty when the
// name has none. A path that begins with "-" gets "./" in front, so that
// no program takes it for a switch.
std::string ProgramPath(std::string_view path);

// fileName as one argument of a tool: unchanged, except that a name that
// begins with "-" gets "./" in front (-x.adb gives ./-x.adb), which names
// the same file and is no switch.
std::string FileArgument(std::string_view fileName);

}  // namespace gnat

// A small Ada program built with GNAT, whose ALI files the cross-reference
// tests read: three units with an overloaded function and operator, a
// generic and its instance, a renaming, a separate body, a line indented
// by a TAB and a name in a wide character (built with -gnatW8).
#pragma once

#include <filesystem>
#include <string>

namespace testsupport {

// The files of the program: shapes.ads, shapes.adb, shapes-report.adb and
// main.adb, with their ALI files and objects.
struct XrefProgram {
    std::filesystem::path dir;
    // Empty when gnatmake built the program, else what it said.
    std::string problem;
};

// Writes the program's sources into dir (which exists) and compiles them
// there with gnatmake -c.
XrefProgram BuildXrefProgram(const std::filesystem::path& dir);

// The program built once for the whole test run, in a temporary folder
// removed at exit.
const XrefProgram& SharedXrefProgram();

}  // namespace testsupport

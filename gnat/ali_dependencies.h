// What GNAT's ALI files (the library information a compilation writes
// beside its object) say about a unit.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace gnat {

// The source file names on the "D" lines of an ALI file's text: every
// source the unit's compilation read.
std::vector<std::string> AliDependencies(std::string_view aliText);

}  // namespace gnat

// The settings every editor shares, as read from and written to the store.
#pragma once

#include <string>

namespace idemain {

// One indentation step: a TAB when useTabs, else tabSize blanks (empty for 0
// or less).
std::string MakeIndentUnit(bool useTabs, int tabSize);

// The tab size a stored value gives: the value itself from 0 to
// kWidestTabSize, else the default 2.
// Note: the Options dialog enters 0 to 9 and a hand-edited file may hold
// more ("0x10" is 16), but a size of millions would make every indentation
// step, and so every reformatted line, millions of blanks long.
constexpr int kWidestTabSize = 99;
int UsableTabSize(int stored);

}  // namespace idemain

// The settings every editor shares, as read from and written to the store.
#pragma once

#include <string>

namespace idemain {

// One indentation step: a TAB when useTabs, else tabSize blanks (empty for 0
// or less).
std::string MakeIndentUnit(bool useTabs, int tabSize);

}  // namespace idemain

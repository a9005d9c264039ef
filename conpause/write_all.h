// Writing a whole text to a file descriptor.
#pragma once

#include <string_view>

namespace conpause {

// Writes every byte of text to fd, going on after interrupted and short
// writes. Returns false when a write fails (the rest is then not written).
bool WriteAll(int fd, std::string_view text);

}  // namespace conpause

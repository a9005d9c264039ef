// Reading the Ada text a subcommand works on, and the errors of a wrong call.
#pragma once

#include <stdexcept>
#include <string>

namespace cli {

// A wrong call or an input that cannot be read: main prints the message on
// one line of stderr and exits with status 2.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Returns the bytes of the file at path, or of standard input for "-".
// Throws UsageError naming the file and the reason when it is missing,
// unreadable or a directory.
std::string ReadSource(const std::string& path);

// The name to show for path in messages: "(standard input)" for "-".
std::string DisplayName(const std::string& path);

}  // namespace cli

// Reading the Ada text a subcommand works on, and the failure that ends a
// subcommand.
#pragma once

#include <stdexcept>
#include <string>

namespace cli {

// What stops a subcommand before it is done: a wrong call, a file that
// cannot be read, a file that cannot be replaced. main prints the message
// on one line of stderr and exits with exitFailure.
class CommandFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Returns the bytes of the file at path, or of standard input for "-".
// Throws CommandFailure naming the file and the reason when it is missing,
// unreadable or a directory.
std::string ReadSource(const std::string& path);

// The name to show for path in messages: "(standard input)" for "-".
std::string DisplayName(const std::string& path);

}  // namespace cli

// Reading the Ada text a subcommand works on, and the failure that ends a
// subcommand.
#pragma once

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace cli {

// What stops a subcommand before it is done: a wrong call, a file that
// cannot be read, a file that cannot be replaced. main prints the message
// on one line of stderr and exits with exitFailure.
class CommandFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The bytes of one input. A regular file is mapped into memory, so that its
// bytes are neither copied nor put in fresh pages that the system must
// clear first; a pipe or a terminal is read into memory that is not
// cleared before it is filled.
//
// Note: a mapped file that another program shortens while it is mapped
// cannot be read past its new end; reading there ends kestrix-tools with a
// message and status 2 (see ReadSource), before it has replaced any file.
class SourceText {
public:
    SourceText() = default;
    SourceText(SourceText&& other) noexcept;
    SourceText& operator=(SourceText&& other) noexcept;
    ~SourceText();

    std::string_view View() const { return view_; }

private:
    friend SourceText ReadSource(const std::string& path);

    std::string_view view_;
    void* mapping_ = nullptr;  // of view_.size() bytes, or null
    std::unique_ptr<char[]> read_;
};

// Returns the bytes of the file at path, or of standard input for "-".
// Throws CommandFailure naming the file and the reason when it is missing,
// unreadable or a directory.
SourceText ReadSource(const std::string& path);

// The name to show for path in messages: "(standard input)" for "-".
std::string DisplayName(const std::string& path);

}  // namespace cli

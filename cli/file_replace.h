// Replacing a file's contents so that a failure never leaves it half written.
#pragma once

#include <string>

namespace cli {

// Replaces the contents of the file at path with bytes: they are written to
// a temporary file in the same directory, flushed to the disk, given the
// file's permissions (and owner, where allowed) and renamed over it. A
// symbolic link is followed, so the link stays a link to the new contents.
// Throws UsageError naming path and the reason when any step fails; the file
// is then as it was and the temporary file is gone.
void ReplaceFileContents(const std::string& path, const std::string& bytes);

}  // namespace cli

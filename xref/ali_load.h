// Reading ALI files from disk into an index (plain POSIX).
#pragma once

#include <string>
#include <vector>

#include "xref/ali_file.h"
#include "xref/xref_index.h"

namespace xref {

// Reads the ALI file at path into ali (ReadAli). Returns "" on success, else
// why nothing was read, in a user's words without the file name: the
// system's reason ("No such file or directory", "Permission denied"), "Not a
// regular file" (a FIFO or a device is never opened for reading), or
// "Larger than 256 MiB" (GNAT writes a few MiB at most).
std::string ReadAliFile(const std::string& path, AliFile& ali);

// The ALI files ("*.ali") in folder dir that are regular files or links to
// them, as dir/name, sorted by name; empty when dir cannot be read.
std::vector<std::string> AliFilesIn(const std::string& dir);

// The index of the ALI files at aliPaths, with their sources looked up as
// IndexBuilder does. A file that cannot be read is passed over and gives
// one "path: reason" line in problems.
Index LoadIndex(const std::vector<std::string>& aliPaths, const std::vector<std::string>& sourceDirs,
                std::vector<std::string>& problems);

}  // namespace xref

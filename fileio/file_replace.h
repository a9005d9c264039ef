// Replacing a file's contents so that no failure ever loses a byte: plain
// POSIX, shared by the editor's Save and `kestrix-tools reformat -i`.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace fileio {

// Replaces the contents of the file at path with bytes, creating the file
// when it is missing. Returns "" on success, else the reason in a user's
// words, without the file name (the system's own reason, such as "No space
// left on device", or one of the texts below).
//
// On entry path names the file, directly or through symbolic links, which
// are followed and stay links: the file they end at is written.
//
// The rules:
// - a target that is not a regular file is refused and left alone: "Is a
//   directory", or "Not a regular file" for a FIFO, a device or a socket;
// - a file the user may not write is refused ("Permission denied"), whoever
//   owns its directory;
// - a file with one link is replaced by a temporary file in its directory,
//   given the file's permission bits, owner, group and extended attributes,
//   fully written, flushed and closed, then renamed over it. Every write,
//   fsync and close is checked; on any failure the temporary file is
//   removed and the old file is untouched;
// - a file with several hard links, or whose owner, group, permission bits
//   or extended attributes a new file could not be given, is written in
//   place, so it keeps its inode and all of those. Its old contents are
//   first copied to a backup file beside it, which is removed only once
//   the new contents are on the disk; when writing fails the old contents
//   are copied back ("...; the old contents were put back"), and when even
//   that fails the backup is kept and named in the reason;
// - a folder in which the user may make no file refuses the temporary file,
//   the backup and a new file alike, and the reason says it is the folder:
//   "Permission denied to make a file in its folder", with what the file
//   was for;
// - temporary and backup names stay within the file system's name limit.
std::string ReplaceFile(const std::string& path, std::string_view bytes);

// The backup copies that in-place writes of the file at path (its links
// followed) left beside it, newest first: a write that was cut short (a
// crash, SIGKILL, a power cut) leaves the file partly new and partly old,
// its old contents whole in the backup. Empty when there is none.
//
// Note: while an in-place write runs, the file is neither old nor new from
// the first byte written until the last: one write of the new text into the
// page cache, then its cut to length and fsync; the backup is on the disk,
// its name too, before that first byte.
std::vector<std::string> LeftBackups(const std::string& path);

// Puts the contents of backup back into the file at path (its links
// followed; in place, so it keeps its inode, links, owner and bits), flushes
// them to the disk, and then removes backup. Returns "" or the reason; the
// backup then stays.
std::string RestoreBackup(const std::string& path, const std::string& backup);

// Returns the reason for which ReplaceFile would refuse path before writing
// anything (a target that is not a regular file, a file the user may not
// write, a broken name), or "" when it would go ahead. So a command can
// check every file before it reads one; a FIFO, say, is never opened.
std::string RefusalToReplace(const std::string& path);

}  // namespace fileio

// Where the sources that ALI files name are on disk.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace xref {

// The form in which paths are kept and compared: absolute, without "." and
// ".." steps, doubled or final "/", the symbolic links of the part that exists
// resolved. Relative paths are taken from the current folder.
std::string ComparablePath(std::string_view path);

// The path of the source that a "D" line of an ALI file in folder aliDir
// names: name itself when it is absolute, else the first that exists of
// aliDir/name and dir/name for each dir of sourceDirs in order; aliDir/name
// when none does. In ComparablePath's form.
// Note: the folder of the ALI file comes first so that two units of the
// same name in two folders each find their own source.
std::string LocateSource(std::string_view name, const std::string& aliDir, const std::vector<std::string>& sourceDirs);

}  // namespace xref

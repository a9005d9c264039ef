// The text of a settings file: INI groups of "key=value" lines, read and
// written as Qt's INI format reads and writes text values, so files of
// earlier runs read the same. Plain C++: the values are UTF-8 text.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace platform {

// A value's group and key; a key outside any group is in "General".
using IniKey = std::pair<std::string, std::string>;
// Every value by its group and key, in the order the text is written.
using IniValues = std::map<IniKey, std::string>;

// Reads the values of text: "[Group]" lines, "key=value" lines, blank
// lines and comments (lines starting with ';' or '#'). A value may be in
// double quotes, holds C escapes (\n, \t, \", \\, \xHHHH, ...) and keeps
// commas and semicolons as text. Nothing when a line is none of these, as
// for a file that is no settings file.
std::optional<IniValues> ParseIni(std::string_view text);

// The text of values, one "[Group]" block after another, a blank line
// between two; ParseIni reads it back as values.
std::string FormatIni(const IniValues& values);

}  // namespace platform

// How the text of a stored setting is read as a number or a flag.
#pragma once

#include <optional>
#include <string_view>

namespace platform {

// Reads text as a whole number: optional sign, then decimal digits, or
// "0x"/"0X" followed by at least one hexadecimal digit. Anything else, an
// empty text, trailing characters or a value outside int, gives nothing.
std::optional<int> ParseWholeNumber(std::string_view text);

// A stored number: missing or not a number gives defaultValue.
int ReadNumberSetting(std::optional<std::string_view> text, int defaultValue);

// A stored flag is a number, true when not 0; missing or not a number gives
// defaultValue.
bool ReadFlagSetting(std::optional<std::string_view> text, bool defaultValue);

}  // namespace platform

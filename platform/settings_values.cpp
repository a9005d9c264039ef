#include "settings_values.h"

#include <charconv>

namespace platform {

std::optional<int> ParseWholeNumber(std::string_view text)
{
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    int base = 10;
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    }
    if (text.empty())
        return std::nullopt;
    // Parsed as a wider unsigned value so that the sign can be applied after
    // the range check; from_chars itself takes no sign and no prefix.
    unsigned long long magnitude = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude, base);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    const long long value = negative ? -static_cast<long long>(magnitude) : static_cast<long long>(magnitude);
    if (magnitude > 0x80000000ULL || value < INT32_MIN || value > INT32_MAX)
        return std::nullopt;
    return static_cast<int>(value);
}

int ReadNumberSetting(std::optional<std::string_view> text, int defaultValue)
{
    if (!text)
        return defaultValue;
    return ParseWholeNumber(*text).value_or(defaultValue);
}

bool ReadFlagSetting(std::optional<std::string_view> text, bool defaultValue)
{
    return ReadNumberSetting(text, defaultValue ? 1 : 0) != 0;
}

}  // namespace platform

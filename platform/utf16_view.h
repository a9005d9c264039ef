// A QString's UTF-16 code units as the pure text functions take them.
#pragma once

#include <cstddef>
#include <string_view>

#include <QString>

namespace platform {

// A view of text's characters without a copy; it is valid while text lives
// unchanged.
inline std::u16string_view Utf16View(const QString& text)
{
    return {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())};
}

}  // namespace platform

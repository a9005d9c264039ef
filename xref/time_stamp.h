// The time stamps that ALI files record for their sources.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace xref {

// The time a stamp "YYYYMMDDHHMMSS" (UTC, as GNAT writes it on "D" lines)
// stands for, in seconds since the epoch; nullopt when it is not 14 digits
// of a date and a time of day.
std::optional<std::int64_t> StampTime(std::string_view stamp);

// Whether a source last modified at modified (seconds since the epoch) was
// changed after GNAT recorded stamp for it. GNAT keeps stamps to 2 seconds,
// so a change within them cannot be told; an unreadable stamp tells nothing.
bool ChangedSinceStamp(std::int64_t modified, std::string_view stamp);

}  // namespace xref

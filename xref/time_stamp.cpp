/*
 * Converts 14-digit stamps to seconds since 1970-01-01 and compares file times with them.
 * StampTime checks the digits and ranges before DaysFromCivil does the calendar arithmetic, which
 * itself checks nothing.
 */
#include "xref/time_stamp.h"

namespace xref {
namespace {

// The days from 1970-01-01 to a date of the Gregorian calendar (H. Hinnant's
// days_from_civil).
std::int64_t DaysFromCivil(std::int64_t year, std::int64_t month, std::int64_t day)
{
    // Years are counted from March, which puts the leap day last. 1970-01-01 becomes year 1969:
    // era 4, day 135080 of the era, and 584388 + 135080 - 719468 = 0.
    year -= month <= 2 ? 1 : 0;
    const std::int64_t era = year / 400;
    const std::int64_t yearOfEra = year - era * 400;
    const std::int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

bool IsLeapYear(std::int64_t year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

std::int64_t DaysInMonth(std::int64_t year, std::int64_t month)
{
    constexpr std::int64_t kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month must be 1 to 12, as it indexes the table.
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

}  // namespace

std::optional<std::int64_t> StampTime(std::string_view stamp)
{
    if (stamp.size() != 14)
        return std::nullopt;
    std::int64_t fields[6] = {};
    constexpr std::size_t kWidths[6] = {4, 2, 2, 2, 2, 2};
    std::size_t at = 0;
    for (std::size_t field = 0; field < 6; ++field) {
        for (std::size_t i = 0; i < kWidths[field]; ++i, ++at) {
            if (stamp[at] < '0' || stamp[at] > '9')
                return std::nullopt;
            fields[field] = fields[field] * 10 + (stamp[at] - '0');
        }
    }
    const auto [year, month, day, hour, minute, second] = fields;
    // The month is tested before DaysInMonth uses it, so this order must stay.
    if (month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) || hour > 23 || minute > 59 || second > 59)
        return std::nullopt;
    // No time zone is applied: 19700102000001 gives 86401.
    return DaysFromCivil(year, month, day) * 86400 + hour * 3600 + minute * 60 + second;
}

}  // namespace xref

namespace xref {

bool ChangedSinceStamp(std::int64_t modified, std::string_view stamp)
{
    const std::optional<std::int64_t> recorded = StampTime(stamp);
    // A stamp that cannot be read counts as unchanged. With 100 recorded, 101 still passes as
    // unchanged and 102 does not.
    return recorded && modified > *recorded + 1;
}

}  // namespace xref

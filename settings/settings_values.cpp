#include "settings/settings_values.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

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

namespace {

// value within [low, high], computed without overflow for any int inputs;
// high below low gives low.
long long Clamp(long long value, long long low, long long high) { return std::max(low, std::min(value, high)); }

}  // namespace

std::string MakeIndentUnit(bool useTabs, int tabSize)
{
    if (useTabs)
        return "\t";
    return std::string(tabSize > 0 ? static_cast<std::size_t>(tabSize) : 0, ' ');
}

int UsableTabSize(int stored) { return stored >= 0 && stored <= kWidestTabSize ? stored : 2; }

int UsableFontSize(int stored, int largest) { return static_cast<int>(Clamp(stored, 1, std::max(1, largest))); }

WindowPlace FirstStartPlace(const WindowPlace& screen)
{
    WindowPlace placed;
    placed.width = std::max(1, static_cast<int>(static_cast<long long>(screen.width) * 3 / 4));
    placed.height = std::max(1, static_cast<int>(static_cast<long long>(screen.height) * 3 / 4));
    placed.left = static_cast<int>(screen.left + (static_cast<long long>(screen.width) - placed.width) / 2);
    placed.top = static_cast<int>(screen.top + (static_cast<long long>(screen.height) - placed.height) / 2);
    return placed;
}

namespace {

// A place's edges as wide numbers: right and bottom lie just past it.
struct Edges {
    long long left, top, right, bottom;
};

Edges EdgesOf(const WindowPlace& place)
{
    return {place.left, place.top, static_cast<long long>(place.left) + place.width,
            static_cast<long long>(place.top) + place.height};
}

bool Overlap(const Edges& a, const Edges& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// The gap between two places that do not overlap, squared; as doubles, since
// the gap between int edges can exceed what a squared long long holds.
double GapSquared(const Edges& a, const Edges& b)
{
    const double dx = static_cast<double>(std::max({0LL, b.left - a.right, a.left - b.right}));
    const double dy = static_cast<double>(std::max({0LL, b.top - a.bottom, a.top - b.bottom}));
    return dx * dx + dy * dy;
}

// place moved the least that puts it wholly on screen, no larger than it.
WindowPlace MovedOnto(const WindowPlace& place, const WindowPlace& screen)
{
    WindowPlace placed;
    placed.width = std::min(place.width, std::max(1, screen.width));
    placed.height = std::min(place.height, std::max(1, screen.height));
    const long long lastLeft = static_cast<long long>(screen.left) + screen.width - placed.width;
    const long long lastTop = static_cast<long long>(screen.top) + screen.height - placed.height;
    placed.left = static_cast<int>(Clamp(place.left, screen.left, std::max<long long>(screen.left, lastLeft)));
    placed.top = static_cast<int>(Clamp(place.top, screen.top, std::max<long long>(screen.top, lastTop)));
    return placed;
}

}  // namespace

WindowPlace PlaceOnScreens(const WindowPlace& stored, const std::vector<WindowPlace>& screens)
{
    if (screens.empty())
        return stored;
    Edges extent = EdgesOf(screens.front());
    for (const WindowPlace& screen : screens) {
        const Edges e = EdgesOf(screen);
        extent = {std::min(extent.left, e.left), std::min(extent.top, e.top), std::max(extent.right, e.right),
                  std::max(extent.bottom, e.bottom)};
    }
    WindowPlace sized = stored;
    sized.width = static_cast<int>(Clamp(stored.width, 1, std::max(1LL, extent.right - extent.left)));
    sized.height = static_cast<int>(Clamp(stored.height, 1, std::max(1LL, extent.bottom - extent.top)));

    const Edges window = EdgesOf(sized);
    const WindowPlace* nearest = &screens.front();
    for (const WindowPlace& screen : screens) {
        if (Overlap(window, EdgesOf(screen)))
            return sized;
        if (GapSquared(window, EdgesOf(screen)) < GapSquared(window, EdgesOf(*nearest)))
            nearest = &screen;
    }
    return MovedOnto(sized, *nearest);
}

}  // namespace platform

// How the text of a stored setting is read as a number or a flag, and the
// ranges a stored value is brought into before it is used.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

// One indentation step: a TAB when useTabs, else tabSize blanks (empty for 0
// or less).
std::string MakeIndentUnit(bool useTabs, int tabSize);

// The tab size a stored value gives: the value itself from 0 to
// kWidestTabSize, else the default 2.
// Note: the Options dialog enters 0 to 9 and a hand-edited file may hold
// more ("0x10" is 16), but a size of millions would make every indentation
// step, and so every reformatted line, millions of blanks long.
constexpr int kWidestTabSize = 99;
int UsableTabSize(int stored);

// The font size a stored value gives: at least 1 point, and at most
// largest points (a font whose one line is taller than the screen shows
// nothing; sizes near 2^31 overflow the font system's arithmetic).
int UsableFontSize(int stored, int largest);

// A window's place: its left and top edges and its size, in pixels.
struct WindowPlace {
    int left = 0, top = 0, width = 0, height = 0;
    bool operator==(const WindowPlace&) const = default;
};

// Where the main window goes at its first start, when no place is stored:
// three quarters of the screen's width and height, centred on it.
WindowPlace FirstStartPlace(const WindowPlace& screen);

// Where a stored place puts the main window, given the usable area of every
// screen. The size is held to 1 ... the extent of all screens together, so
// that a damaged file cannot make the window useless or overflow the window
// system's arithmetic. A place that touches a screen is then kept as it is;
// one that lies entirely off every screen is moved, the least that puts it
// wholly on it, onto the nearest screen, and made no larger than that screen.
WindowPlace PlaceOnScreens(const WindowPlace& stored, const std::vector<WindowPlace>& screens);

}  // namespace platform

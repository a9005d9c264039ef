// Size and places of the tool bar's 14 buttons for a screen's logical DPI.
#pragma once

#include <array>

namespace idemain {

inline constexpr int kToolButtonCount = 14;

struct ToolBarGeometry {
    int unit = 0;       // U: the side of every button, in pixels
    int barHeight = 0;  // U + 4
    std::array<int, kToolButtonCount> lefts{};  // left edge of each button, in table order
};

// U = (dpi * 20) div 72. The first button stands at firstLeft; each next one
// at the left of the one before + U + a gap of 17 pixels before the first
// button of a group and 2 within a group. The groups, in button order:
// New Open | Save Print | Cut Copy Paste | Find Replace | Run Build Compile Halt | Help.
ToolBarGeometry ComputeToolBarGeometry(int dpi, int firstLeft);

}  // namespace idemain

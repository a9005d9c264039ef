// Places for Tile (one above another), Cascade and Arrange All (minimized
// windows in a row along the bottom) within a client area.
#pragma once

#include <vector>

namespace idemain {

struct Box {
    int left = 0, top = 0, width = 0, height = 0;
    bool operator==(const Box&) const = default;
};

// count windows stacked from the top, each the full width; the last takes
// what the division leaves over. No windows give no places.
std::vector<Box> TileOneAboveAnother(const Box& area, int count);

// count windows cascaded from the top-left corner of area, each step pixels
// right of and below the one before. All have one size: what the cascade
// leaves of the area, but never less than minWidth x minHeight (held to the
// area), so that no window is smaller than a new one. A window that would
// reach past the area starts the cascade again at the corner.
std::vector<Box> CascadeWindows(const Box& area, int count, int step, int minWidth, int minHeight);

// count icons of iconWidth x iconHeight from the bottom-left corner to the
// right, starting a new row above when a row is full.
std::vector<Box> ArrangeIcons(const Box& area, int count, int iconWidth, int iconHeight);

// The part of area above the rows that ArrangeIcons fills with count icons
// (all of area for none), where Tile puts the other windows so that it
// covers no minimized one.
Box AreaAboveIcons(const Box& area, int count, int iconWidth, int iconHeight);

}  // namespace idemain

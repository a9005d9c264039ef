// Places for Tile (one above another) and Arrange All (minimized windows in
// a row along the bottom) within a client area.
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

// count icons of iconWidth x iconHeight from the bottom-left corner to the
// right, starting a new row above when a row is full.
std::vector<Box> ArrangeIcons(const Box& area, int count, int iconWidth, int iconHeight);

// The part of area above the rows that ArrangeIcons fills with count icons
// (all of area for none), where Tile puts the other windows so that it
// covers no minimized one.
Box AreaAboveIcons(const Box& area, int count, int iconWidth, int iconHeight);

}  // namespace idemain

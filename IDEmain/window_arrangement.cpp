/*
 * Works out rectangles by whole-number arithmetic alone and touches no window. ArrangeIcons and
 * AreaAboveIcons both take the row length from IconsPerRow, so the strip kept free has as many
 * rows as the icons fill.
 */
#include "IDEmain/window_arrangement.h"

#include <algorithm>

namespace idemain {

std::vector<Box> TileOneAboveAnother(const Box& area, int count)
{
    std::vector<Box> boxes;
    if (count <= 0)
        return boxes;
    const int height = area.height / count;
    for (int i = 0; i < count; ++i) {
        const int top = area.top + i * height;
        // A height of 100 for three windows gives 33, 33 and 34.
        const int thisHeight = i == count - 1 ? area.top + area.height - top : height;
        boxes.push_back({area.left, top, area.width, thisHeight});
    }
    return boxes;
}

std::vector<Box> CascadeWindows(const Box& area, int count, int step, int minWidth, int minHeight)
{
    std::vector<Box> boxes;
    if (count <= 0)
        return boxes;
    const int spread = (count - 1) * step;
    // The minimum is held to the area because std::clamp needs a lower bound that is not above the
    // upper one.
    const int width = std::clamp(area.width - spread, std::min(minWidth, area.width), area.width);
    const int height = std::clamp(area.height - spread, std::min(minHeight, area.height), area.height);
    // The number of places from the corner at which a whole window fits.
    const int places = 1 + std::min(area.width - width, area.height - height) / std::max(1, step);
    for (int i = 0; i < count; ++i) {
        // With an 800 x 600 area, 10 windows, step 20 and minimum 700 x 500, places is 6, so the
        // window of index 6 is back at the corner.
        const int offset = (i % places) * step;
        boxes.push_back({area.left + offset, area.top + offset, width, height});
    }
    return boxes;
}

namespace {

int IconsPerRow(const Box& area, int iconWidth) { return std::max(1, area.width / std::max(1, iconWidth)); }

}  // namespace

std::vector<Box> ArrangeIcons(const Box& area, int count, int iconWidth, int iconHeight)
{
    std::vector<Box> boxes;
    const int perRow = IconsPerRow(area, iconWidth);
    for (int i = 0; i < count; ++i) {
        const int row = i / perRow;
        const int column = i % perRow;
        boxes.push_back({area.left + column * iconWidth, area.top + area.height - (row + 1) * iconHeight,
                         iconWidth, iconHeight});
    }
    return boxes;
}

Box AreaAboveIcons(const Box& area, int count, int iconWidth, int iconHeight)
{
    if (count <= 0)
        return area;
    const int perRow = IconsPerRow(area, iconWidth);
    // Rounds up, so a part-filled row counts whole: 7 icons at 3 per row take 3 rows.
    const int rows = (count + perRow - 1) / perRow;
    return {area.left, area.top, area.width, std::max(0, area.height - rows * iconHeight)};
}

}  // namespace idemain

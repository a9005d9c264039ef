#include "IDEmain/toolbar_geometry.h"

namespace idemain {
namespace {

// Index of the first button of each group after the first.
constexpr bool StartsGroup(std::size_t button)
{
    return button == 2 || button == 4 || button == 7 || button == 9 || button == 13;
}

}  // namespace

ToolBarGeometry ComputeToolBarGeometry(int dpi, int firstLeft)
{
    ToolBarGeometry geometry;
    geometry.unit = dpi * 20 / 72;
    geometry.barHeight = geometry.unit + 4;
    geometry.lefts[0] = firstLeft;
    for (std::size_t i = 1; i < geometry.lefts.size(); ++i)
        geometry.lefts[i] = geometry.lefts[i - 1] + geometry.unit + (StartsGroup(i) ? 17 : 2);
    return geometry;
}

}  // namespace idemain

/*
 * Turns the eight direction flags of a line blast into a list of sides, and reads the flags and
 * the width from a prototype's values.
 */
#include "core/contents/LineDirections.h"

#include "core/content/PrototypeData.h"

#include <algorithm>

namespace Tessal::GameCore {

std::vector<Side> LineDirections::Sides() const {
    std::vector<Side> out;
    // The order of this table is the order of the result: with only left and top set, the list is
    // Top, Left.
    const std::pair<bool, Side> flags[] = {
        {top, Side::Top},       {topRight, Side::TopRight},
        {right, Side::Right},   {bottomRight, Side::BottomRight},
        {bottom, Side::Bottom}, {bottomLeft, Side::BottomLeft},
        {left, Side::Left},     {topLeft, Side::TopLeft},
    };
    for (const auto& [on, side] : flags)
        if (on) out.push_back(side);
    return out;
}

LineDirections LineDirections::Read(const PrototypeNode& values) {
    LineDirections d;
    // Counts cells on each side of the line: 0 gives a line one cell wide, 1 gives three.
    d.offset = std::max(0, values.Int("offset", 0));
    d.top = values.Bool("top", false);
    d.topRight = values.Bool("topRight", false);
    d.right = values.Bool("right", false);
    d.bottomRight = values.Bool("bottomRight", false);
    d.bottom = values.Bool("bottom", false);
    d.bottomLeft = values.Bool("bottomLeft", false);
    d.left = values.Bool("left", false);
    d.topLeft = values.Bool("topLeft", false);
    return d;
}

} // namespace Tessal::GameCore

/*
 * Describes a rectangle of grid cells by its lower-left cell and its size. The edges are
 * inclusive, and the inclusion tests, the overlap test and the list of points all build on them.
 */
#pragma once

#include "core/base/int2.h"

#include <optional>
#include <string>
#include <vector>

namespace Tessal::GameCore {

// A rectangle of grid cells: `position` is its lower-left cell.
struct area {
    int2 position;
    int2 size;

    constexpr area() = default;
    constexpr area(int2 position_, int2 size_) : position(position_), size(size_) {}

    constexpr bool operator==(const area&) const = default;

    constexpr int left() const { return position.x; }
    constexpr int down() const { return position.y; }
    // The last column inside: position.x 2 with width 3 covers columns 2, 3 and 4. With width 0
    // the right edge falls before the left one, so no cell is inside.
    constexpr int right() const { return position.x + size.x - 1; }
    constexpr int up() const { return position.y + size.y - 1; }
    constexpr int width() const { return size.x; }
    constexpr int height() const { return size.y; }

    constexpr bool IsItInclude(int2 p) const {
        return p.x >= left() && p.x <= right() && p.y >= down() && p.y <= up();
    }
    constexpr bool IsItInclude(const area& o) const {
        return o.left() >= left() && o.right() <= right() && o.down() >= down() && o.up() <= up();
    }
    // One shared cell is enough. Columns 0..2 and 3..5 only touch, so they do not intersect.
    constexpr bool IsItIntersect(const area& o) const {
        return o.left() <= right() && o.right() >= left() && o.down() <= up() && o.up() >= down();
    }

    // Column by column from the left, each column from the bottom up.
    std::vector<int2> GetPoints() const {
        std::vector<int2> out;
        // The test keeps a negative size from becoming a huge size_t; the loops below then add no
        // point.
        if (size.x > 0 && size.y > 0) out.reserve(static_cast<size_t>(size.x) * static_cast<size_t>(size.y));
        for (int x = left(); x <= right(); ++x)
            for (int y = down(); y <= up(); ++y)
                out.emplace_back(x, y);
        return out;
    }

    std::string ToString() const { return "position:" + position.ToString() + " size:" + size.ToString(); }
    // An area that is not there reads "(Null)".
    static std::string ToString(const std::optional<area>& a) { return a ? a->ToString() : "(Null)"; }
};

} // namespace Tessal::GameCore

#pragma once

#include "engine/Math.h"

#include <algorithm>

namespace engine::ui {

// An axis-aligned rectangle: its lower-left corner and its size (UI space has y up).
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    constexpr Vec2 min() const { return {x, y}; }
    constexpr Vec2 max() const { return {x + width, y + height}; }
    constexpr Vec2 size() const { return {width, height}; }
    constexpr Vec2 center() const { return {x + width / 2, y + height / 2}; }
    constexpr bool Contains(Vec2 p) const {
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
    constexpr bool operator==(const Rect&) const = default;

    static constexpr Rect FromMinMax(Vec2 lo, Vec2 hi) { return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y}; }
    // The overlap of two rectangles; empty (zero size) when they do not meet.
    static Rect Intersect(const Rect& a, const Rect& b) {
        Vec2 lo{std::max(a.x, b.x), std::max(a.y, b.y)};
        Vec2 hi{std::min(a.max().x, b.max().x), std::min(a.max().y, b.max().y)};
        if (hi.x < lo.x) hi.x = lo.x;
        if (hi.y < lo.y) hi.y = lo.y;
        return FromMinMax(lo, hi);
    }
};

} // namespace engine::ui

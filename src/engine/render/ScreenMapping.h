#pragma once

#include "engine/Math.h"
#include "engine/render/Rect.h"

namespace engine {

// The game is laid out on a fixed portrait design area; the window shows it scaled to fit, centred,
// with bars on the sides that do not fit. Screen space is the output's pixels, origin top-left.
struct ScreenMapping {
    static constexpr float kDesignWidth = 1080;
    static constexpr float kDesignHeight = 1920;

    int outputWidth = 1080;
    int outputHeight = 1920;
    float scale = 1;   // screen pixels per design unit
    Vec2 offset{0, 0}; // screen position of the design area's top-left corner

    static ScreenMapping Fit(int outputWidth, int outputHeight);

    constexpr Vec2 DesignToScreen(Vec2 p) const { return {offset.x + p.x * scale, offset.y + p.y * scale}; }
    constexpr Vec2 ScreenToDesign(Vec2 p) const {
        return {(p.x - offset.x) / scale, (p.y - offset.y) / scale};
    }
    constexpr Rect DesignToScreen(const Rect& r) const {
        return {offset.x + r.x * scale, offset.y + r.y * scale, r.w * scale, r.h * scale};
    }
    // The design area on screen (everything outside it is letterbox).
    constexpr Rect designArea() const { return DesignToScreen(Rect{0, 0, kDesignWidth, kDesignHeight}); }
};

} // namespace engine

#pragma once

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/anim/ITintable.h"

#include <string>

namespace engine {

// Where a sprite falls in the drawing order: back to front by layer, then order, then farther z.
struct SpriteSortKey {
    int layer = 0;
    int order = 0;
    float z = 0;
    friend constexpr bool DrawnBefore(const SpriteSortKey& a, const SpriteSortKey& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        return a.z > b.z;
    }
};

// A picture from the art folder drawn in the world at its object's position, rotation and scale.
// Renderers draw by sorting layer, then order, then farther z first; equal ones in enrolment order.
class SpriteRenderer : public Behaviour, public ITintable {
public:
    // Art units (an SVG's width and height) per world unit, for sprites without an explicit size.
    static constexpr float kPixelsPerUnit = 100;

    std::string sprite; // art name, e.g. "chip_round" for resources/Art/chip_round.svg
    Color color = Color::White();
    std::string sortingLayer = "Default";
    int sortingOrder = 0;
    bool flipX = false;
    bool flipY = false;
    Vec2 size{0, 0};        // world units before the transform's scale; zero: the art's own size
    Vec2 pivot{0.5f, 0.5f}; // the point at the object's position, as a fraction from bottom-left

    SpriteRenderer() = default;
    explicit SpriteRenderer(std::string spriteName) : sprite(std::move(spriteName)) {}

    Color tint() const override { return color; }
    void SetTint(Color c) override { color = c; }

    void OnEnable() override;
    void OnDisable() override;
};

} // namespace engine

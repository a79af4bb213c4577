#pragma once

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/render/ScreenMapping.h"

namespace engine {

// What an orthographic camera sees: `orthographicSize` world units from the centre to the top edge
// of the design area. World y grows up, design y grows down.
struct CameraView {
    Vec2 centre{0, 0};
    float orthographicSize = 6.4f;

    // Design units per world unit.
    constexpr float pixelsPerUnit() const { return ScreenMapping::kDesignHeight / (2 * orthographicSize); }
    constexpr Vec2 WorldToDesign(Vec3 world) const {
        float k = pixelsPerUnit();
        return {ScreenMapping::kDesignWidth / 2 + (world.x - centre.x) * k,
                ScreenMapping::kDesignHeight / 2 - (world.y - centre.y) * k};
    }
    constexpr Vec3 DesignToWorld(Vec2 design) const {
        float k = pixelsPerUnit();
        return {centre.x + (design.x - ScreenMapping::kDesignWidth / 2) / k,
                centre.y - (design.y - ScreenMapping::kDesignHeight / 2) / k, 0};
    }
};

// The world camera: it looks at its object's position. The first enabled one is the main camera.
class Camera : public Behaviour {
public:
    float orthographicSize = 6.4f;

    CameraView view() const;

    void OnEnable() override;
    void OnDisable() override;
};

} // namespace engine

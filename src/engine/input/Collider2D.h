#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

enum class ColliderShape { Box, Circle };

// A flat shape on an object for the point probe: a box of `size` or a circle of `radius` around
// `offset`, in the object's local units (so it turns and scales with the object).
class Collider2D : public Component {
public:
    ColliderShape shape = ColliderShape::Box;
    Vec2 size{1, 1};
    float radius = 0.5f;
    Vec2 offset{0, 0};
    bool enabled = true;

    Collider2D() = default;

    bool OverlapPoint(Vec2 world) const;
};

} // namespace engine

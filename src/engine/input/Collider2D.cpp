#include "engine/input/Collider2D.h"

#include "engine/Transform.h"

#include <cmath>

namespace engine {

bool Collider2D::OverlapPoint(Vec2 world) const {
    const Transform& t = transform();
    Vec3 scale = t.lossyScale();
    if (scale.x == 0 || scale.y == 0) return false;
    // In the object's own units the shape stands still: bring the point there.
    Vec2 local = t.InverseTransformPoint(Vec3(world.x, world.y, t.position().z)).xy() - offset;
    if (shape == ColliderShape::Circle) return local.Length() <= radius;
    return std::abs(local.x) <= size.x / 2 && std::abs(local.y) <= size.y / 2;
}

} // namespace engine

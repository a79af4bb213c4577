#pragma once

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Ref.h"

#include <string>

namespace engine {
class Transform;
class World;
} // namespace engine

namespace Quorvin {

// What a flying icon looks like: the picture and its size in design pixels.
struct FxIconTemplate {
    std::string sprite;
    engine::Vec2 size{72, 72};
};

// A flying icon in three layers: its own transform flies, `jumpLayer` (its first child) bounces and
// `iconLayer` (the first child of `jumpLayer`) carries the picture, so the three motions never
// fight over one transform.
class CFxIcon : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> jumpLayer;
    engine::Ref<engine::GameObject> iconLayer;

    // A new icon under `parent`, placed at the world position `at`, drawn above its siblings.
    static CFxIcon& Create(engine::World& world, engine::Transform& parent, const FxIconTemplate& look,
                           engine::Vec3 at);
};

} // namespace Quorvin

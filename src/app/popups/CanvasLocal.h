#pragma once

#include "app/popups/InstanceStack.h"
#include "engine/Ref.h"

namespace engine {
class Transform;
}
namespace engine::ui {
class Canvas;
}

namespace Quorvin {

// The current scene's own canvas, for screens that open over the scene rather than over the game.
class CanvasLocal : public InstanceStack<CanvasLocal> {
public:
    engine::Ref<engine::ui::Canvas> canvas;

    // The newest enabled scene canvas's transform; null when the scene has none.
    static engine::Transform* instanceTransform();
};

} // namespace Quorvin

/*
 * Looks the instance up anew on each call and keeps no pointer itself.
 */
#include "app/popups/CanvasLocal.h"

#include "engine/GameObject.h"

namespace Quorvin {

engine::Transform* CanvasLocal::instanceTransform() {
    CanvasLocal* local = instance();
    return local ? &local->transform() : nullptr;
}

} // namespace Quorvin

/*
 * Adds and removes entries in the shared list of gravity lockers; every Take needs a Release with
 * its handle, unless the object dies first.
 */
#include "core/contents/GravityHold.h"

#include <algorithm>

namespace Tessal::GameCore {

engine::Ref<ISlotContent> GravityHold::Take(engine::GameObject& object) {
    engine::Ref<ISlotContent> hold = object.AddComponent<GravityHold>().Self<ISlotContent>();
    gravityLockers.push_back(hold);
    return hold;
}

void GravityHold::Release(const engine::Ref<ISlotContent>& hold) {
    // Also drops entries whose object has died, not just the given one.
    std::erase_if(gravityLockers, [&](const engine::Ref<ISlotContent>& c) { return !c || c == hold; });
}

} // namespace Tessal::GameCore

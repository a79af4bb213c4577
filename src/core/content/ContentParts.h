#pragma once

#include "core/base/ItemColor.h"

#include "engine/GameObject.h"
#include "engine/Ref.h"

namespace Tessal::GameCore {

// The first component of the object seen as the interface T, held as a handle that empties when
// that component dies.
template <class T> engine::Ref<T> FindPart(engine::GameObject& object) {
    for (const auto& c : object.components())
        if (T* t = dynamic_cast<T*>(c.get()); t && c->Alive()) return engine::Ref<T>(c->LifeOf(), t);
    return {};
}

// Re-tints every colour-aware picture in the object and below it, hidden ones included.
void RepaintSprites(engine::GameObject& object, ItemColor color);

} // namespace Tessal::GameCore

#pragma once

#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {
class Engine;
}

namespace Tessal::GameCore {

class Slot;

// The slot under a point of the world, as the finger finds it; none off the field.
engine::Ref<Slot> SlotUnder(engine::Engine& engine, engine::Vec2 point);
// The slot is the field's slot at its place inside the session's window.
bool IsActiveSlot(const engine::Ref<Slot>& slot);

} // namespace Tessal::GameCore

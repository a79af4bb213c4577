/*
 * Finds the slot at a world point through the physics query, and tells whether a slot is the one
 * registered as active at its position.
 */
#include "core/rules/FieldProbe.h"

#include "core/content/Slot.h"

#include "engine/GameObject.h"
#include "engine/input/Collider2D.h"
#include "engine/input/Physics2D.h"

namespace Tessal::GameCore {

engine::Ref<Slot> SlotUnder(engine::Engine& engine, engine::Vec2 point) {
    engine::Collider2D* hit = engine::Physics2D::OverlapPoint(engine, point);
    if (!hit) return {};
    // The collider may sit on a child object, so the parents are searched too.
    Slot* slot = hit->gameObject().GetComponentInParent<Slot>();
    return slot ? slot->Self<Slot>() : engine::Ref<Slot>();
}

bool IsActiveSlot(const engine::Ref<Slot>& slot) {
    if (!slot) return false;
    auto it = Slot::allActive.find(slot->position);
    return it != Slot::allActive.end() && it->second == slot;
}

} // namespace Tessal::GameCore

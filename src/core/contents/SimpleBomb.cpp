/*
 * Explodes by hitting its own slot and the neighbouring ones, then lasts until its destroying
 * animation ends.
 */
#include "core/contents/SimpleBomb.h"

#include "core/content/Slot.h"
#include "core/contents/BombTools.h"

#include "engine/Transform.h"

namespace Tessal::GameCore {

engine::Routine SimpleBomb::Destroying() {
    engine::Ref<SimpleBomb> self = Self<SimpleBomb>();
    IChip::Explode(transform().position(), 3, 100);
    PlayClip("Destroying");
    // The full list is gathered before the first hit, because the shared context carries it. A
    // bomb without a slot hits nothing.
    std::vector<engine::Ref<Slot>> slots;
    if (slot) {
        slots.push_back(slot);
        for (const engine::Ref<Slot>& s : BombTools::Neighbours(slot->position))
            slots.push_back(s);
    }
    const HitContext context(HitReason::BombExplosion, slots);
    for (const engine::Ref<Slot>& s : slots)
        if (s) BombTools::HitAndShow(*s, context);
    // The reference is tested each frame, as the bomb may vanish while the routine waits.
    while (self && BombTools::PlaysDestroying(*self))
        co_await engine::NextFrame{};
}

} // namespace Tessal::GameCore

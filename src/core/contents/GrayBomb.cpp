/*
 * Pushes the chips around, starts its clip, hits the neighbouring slots a tenth of a second later
 * and stays until the clip ends.
 */
#include "core/contents/GrayBomb.h"

#include "core/content/Slot.h"
#include "core/contents/BombTools.h"

#include "engine/Transform.h"

namespace Tessal::GameCore {

void GrayBomb::Explode() {
    BombTools::ExplodeInSlot(*this);
}

engine::Routine GrayBomb::Destroying() {
    engine::Ref<GrayBomb> self = Self<GrayBomb>();
    IChip::Explode(transform().position(), 3, 100);
    PlayClip("Destroying");
    // Position and presence of the slot are noted before the wait, as the bomb may have left its
    // slot by the time it hits.
    const int2 center = slot ? slot->position : int2{};
    const bool placed = static_cast<bool>(slot);
    co_await engine::WaitForSeconds(0.1);
    if (placed) {
        const std::vector<engine::Ref<Slot>> around = BombTools::Neighbours(center);
        const HitContext context(HitReason::BombExplosion, around);
        for (const engine::Ref<Slot>& s : around)
            if (s) BombTools::HitAndShow(*s, context);
    }
    while (self && BombTools::PlaysDestroying(*self))
        co_await engine::NextFrame{};
}

} // namespace Tessal::GameCore

#pragma once

#include "core/content/HitContext.h"
#include "core/content/Slot.h"
#include "core/contents/BombTools.h"
#include "core/contents/LineBlast.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace Tessal::GameCore {

// The destruction of a line bomb, coloured or grey, once its clip has started: the wave along its
// directions (three cells wide at most, a step every 0.06 s) after the clip's first part, then the
// rest of the clip. Holds only a handle:
// the bomb may be killed while the wave runs.
template <class Bomb> engine::Routine DetonateLines(engine::Ref<Bomb> self) {
    if (!self || !self->slot) co_return;
    const int2 center = self->slot->position;
    while (self && self->animating)
        co_await engine::NextFrame{};
    if (!self) co_return;
    const LineDirections lines = self->directions;
    const HitContext context(HitReason::BombExplosion, LineBlast::Group(center, lines));
    co_await LineBlast::Run({center, lines, true, 3, 13, 0.06}, context);
    while (self && BombTools::PlaysDestroying(*self))
        co_await engine::NextFrame{};
}

} // namespace Tessal::GameCore

/*
 * Detonates a coloured chip along the lines its prototype chooses. Configure reads the directions,
 * which the beam effect then uses; the blast and the single hits are handed to the shared line
 * code.
 */
#include "core/contents/CrossBomb.h"

#include "core/content/PrototypeData.h"
#include "core/content/Slot.h"
#include "core/contents/BombTools.h"
#include "core/contents/LineBlast.h"
#include "core/contents/LineDetonation.h"
#include "core/contents/LineExplosionEffect.h"

namespace Tessal::GameCore {

void CrossBomb::Configure(const PrototypeData& data) {
    ColoredBombChip::Configure(data);
    directions = LineDirections::Read(data.values);
}

engine::Routine CrossBomb::Destroying() {
    if (slot) PlayClip("Destroying");
    return DetonateLines(Self<CrossBomb>());
}

void CrossBomb::OnCreateDestroyingEffect(ILiveContent& effect) {
    // The aim needs the slot's position, so without a slot the effect is left as it came.
    if (slot) LineExplosionEffect::Aim(effect, Sides(), slot->position, directions.offset);
}

void CrossBomb::Hit(int2 coord, int offset, Side offsetSide, std::vector<int2>& hitted,
                    const HitContext& context) {
    LineBlast::Hit(coord, offset, offsetSide, hitted, context);
}

} // namespace Tessal::GameCore

/*
 * Detonates a chip without a colour along the lines set in its prototype. Configure must have read
 * the directions before the effect is aimed, as both its sides and its offset come from them.
 */
#include "core/contents/CrossGrayBomb.h"

#include "core/content/PrototypeData.h"
#include "core/content/Slot.h"
#include "core/contents/BombTools.h"
#include "core/contents/LineBlast.h"
#include "core/contents/LineDetonation.h"
#include "core/contents/LineExplosionEffect.h"

namespace Tessal::GameCore {

void CrossGrayBomb::Configure(const PrototypeData& data) {
    IChip::Configure(data);
    directions = LineDirections::Read(data.values);
}

void CrossGrayBomb::Explode() {
    BombTools::ExplodeInSlot(*this);
}

engine::Routine CrossGrayBomb::Destroying() {
    // Without a slot only the clip is skipped; the line detonation is returned all the same.
    if (slot) PlayClip("Destroying");
    return DetonateLines(Self<CrossGrayBomb>());
}

void CrossGrayBomb::OnCreateDestroyingEffect(ILiveContent& effect) {
    if (slot) LineExplosionEffect::Aim(effect, Sides(), slot->position, directions.offset);
}

void CrossGrayBomb::Hit(int2 coord, int offset, Side offsetSide, std::vector<int2>& hitted,
                        const HitContext& context) {
    LineBlast::Hit(coord, offset, offsetSide, hitted, context);
}

} // namespace Tessal::GameCore

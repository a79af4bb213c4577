#include "core/contents/CrossBomb.h"

#include "core/PrototypeData.h"
#include "core/Slot.h"
#include "core/contents/BombTools.h"
#include "core/contents/LineBlast.h"
#include "core/contents/LineExplosionEffect.h"

namespace Tessal::GameCore {

void CrossBomb::Configure(const PrototypeData& data) {
    ColoredBombChip::Configure(data);
    directions = LineDirections::Read(data.values);
}

engine::Routine CrossBomb::Destroying() {
    engine::Ref<CrossBomb> self = Self<CrossBomb>();
    if (!slot) co_return;
    const int2 center = slot->position;
    PlayClip("Destroying");
    while (self && self->animating)
        co_await engine::NextFrame{};
    if (!self) co_return;
    const LineDirections lines = directions;
    const HitContext context(HitReason::BombExplosion, LineBlast::Group(center, lines));
    co_await LineBlast::Run({center, lines, true, 3, 13, 0.06}, context);
    while (self && BombTools::PlaysDestroying(*self))
        co_await engine::NextFrame{};
}

void CrossBomb::OnCreateDestroyingEffect(ILiveContent& effect) {
    LineExplosionEffect::Aim(effect, Sides());
}

void CrossBomb::Hit(int2 coord, int offset, Side offsetSide, std::vector<int2>& hitted,
                    const HitContext& context) {
    LineBlast::Hit(coord, offset, offsetSide, hitted, context);
}

} // namespace Tessal::GameCore

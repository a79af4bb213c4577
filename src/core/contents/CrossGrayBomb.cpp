#include "core/contents/CrossGrayBomb.h"

#include "core/PrototypeData.h"
#include "core/Slot.h"
#include "core/contents/BombTools.h"
#include "core/contents/LineBlast.h"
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
    engine::Ref<CrossGrayBomb> self = Self<CrossGrayBomb>();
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

void CrossGrayBomb::OnCreateDestroyingEffect(ILiveContent& effect) {
    LineExplosionEffect::Aim(effect, Sides());
}

void CrossGrayBomb::Hit(int2 coord, int offset, Side offsetSide, std::vector<int2>& hitted,
                        const HitContext& context) {
    LineBlast::Hit(coord, offset, offsetSide, hitted, context);
}

} // namespace Tessal::GameCore

/*
 * Blasts two mixed chips as one set of lines. Prepare must run first, since it stores the position
 * from which both the blast and its effect start.
 */
#include "core/contents/CrossExplosionMix.h"

#include "core/content/IChip.h"
#include "core/content/IColored.h"
#include "core/content/PrototypeData.h"
#include "core/content/Slot.h"
#include "core/contents/LineBlast.h"
#include "core/contents/LineExplosionEffect.h"

#include <stdexcept>

namespace Tessal::GameCore {

void CrossExplosionMix::Configure(const PrototypeData& data) {
    IChipMix::Configure(data);
    directions = LineDirections::Read(data.values);
}

void CrossExplosionMix::Prepare(IChip& firstChip, IChip& secondChip) {
    if (!secondChip.slot) throw std::runtime_error("CrossExplosionMix: the second chip is in no slot");
    position = secondChip.slot->position;
    const IColored* a = firstChip.colored();
    const IColored* b = secondChip.colored();
    // The first chip's physical colour wins and the second is asked only after it. If neither has
    // one, color keeps its earlier value.
    if (a && ItemColorUtils::IsPhysicalColor(a->color()))
        color = a->color();
    else if (b && ItemColorUtils::IsPhysicalColor(b->color()))
        color = b->color();
}

engine::Routine CrossExplosionMix::Destroying() {
    // The context is a local of this coroutine, so it stays alive until the awaited blast has
    // ended.
    const HitContext context(HitReason::BombExplosion, LineBlast::Group(position, directions));
    co_await LineBlast::Run({position, directions, false, 4, 20, 0.06}, context);
}

void CrossExplosionMix::OnCreateDestroyingEffect(ILiveContent& effect) {
    LineExplosionEffect::Aim(effect, directions.Sides(), position, directions.offset);
}

} // namespace Tessal::GameCore

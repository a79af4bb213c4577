/*
 * Blasts the active slots around the second chip's cell in two waves, then shows one combined
 * score. Prepare has to run first, because it sets the centre, the summed rewards and the colour
 * that Destroying reads. Both rings are gathered before the first hit, so the two waves share one
 * HitContext that lists every slot.
 */
#include "core/contents/BigExplosionMix.h"

#include "core/content/IChip.h"
#include "core/content/IColored.h"
#include "core/content/IDestroyable.h"
#include "core/content/Slot.h"
#include "core/contents/BombTools.h"
#include "core/contents/ScoreEffect.h"

#include "engine/Transform.h"

#include <stdexcept>

namespace Tessal::GameCore {

namespace {

int RewardOf(IChip& chip) {
    const IDestroyable* d = chip.destroyable();
    return d ? d->destroyReward() : 0;
}

// Takes only slots at exactly `distance`, so rings 1 and 2 never overlap and the centre is in
// neither.
std::vector<engine::Ref<Slot>> Ring(int2 center, int distance) {
    std::vector<engine::Ref<Slot>> out;
    for (const auto& [at, s] : Slot::allActive)
        if (s && at.EightSideDistanceTo(center) == distance) out.push_back(s);
    return out;
}

} // namespace

void BigExplosionMix::Prepare(IChip& firstChip, IChip& secondChip) {
    if (!secondChip.slot) throw std::runtime_error("BigExplosionMix: the second chip is in no slot");
    position = secondChip.slot->position;
    score = RewardOf(firstChip) + RewardOf(secondChip);
    if (const IColored* c = firstChip.colored()) color = c->color();
}

engine::Routine BigExplosionMix::Destroying() {
    IChip::Explode(transform().position(), 8, 60);
    const std::vector<engine::Ref<Slot>> inner = Ring(position, 1);
    const std::vector<engine::Ref<Slot>> outer = Ring(position, 2);
    std::vector<engine::Ref<Slot>> all = inner;
    all.insert(all.end(), outer.begin(), outer.end());
    const HitContext context(HitReason::BombExplosion, all);
    for (const engine::Ref<Slot>& s : inner)
        if (s) BombTools::HitAndShow(*s, context);
    co_await engine::WaitForSeconds(0.1);
    for (const engine::Ref<Slot>& s : outer)
        if (s) BombTools::HitAndShow(*s, context);
    co_await engine::WaitForSeconds(0.1);
    // Looked up afresh after the waits; if the slot is gone, the score appears at the mix's own
    // position.
    const engine::Ref<Slot> center = Slot::HasSlot(position);
    ScoreEffect::ShowScore(center ? center->transform().position() : transform().position(), score, color, 2);
}

} // namespace Tessal::GameCore

/*
 * Turns a swap of lava with another chip into a burn of the surrounding slots and a volley of
 * strikes that plant new lava. Mixing() first copies its position and slots, then hits the
 * neighbours, draws random targets and launches one strike at each. The lava itself is added by
 * each strike's onReach callback.
 */
#include "core/contents/LavaChip.h"

#include "core/base/Utils.h"
#include "core/content/Content.h"
#include "core/content/IDestroyable.h"
#include "core/content/PrototypeData.h"
#include "core/content/Slot.h"
#include "core/contents/ObstacleTools.h"
#include "core/contents/ScoreEffect.h"
#include "core/contents/StrikeEffect.h"
#include "core/field/FieldAssistant.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Transform.h"

#include <algorithm>
#include <vector>

namespace Tessal::GameCore {

namespace {

// A chip a lava strike may turn: standing, destroyable, not lava, in an active slot with no block.
bool LavaTakes(const Slot& s) {
    // A block would be the slot's current content in the chip's place, so such slots are left out
    // early.
    if (!s.isActiveSlot || s.block) return false;
    engine::Ref<ISlotContent> current = s.GetCurrentContent();
    return current && dynamic_cast<IChip*>(current.get()) && current->destroyable() &&
           !current->destroying() && !dynamic_cast<LavaChip*>(current.get());
}

} // namespace

void LavaChip::Configure(const PrototypeData& data) {
    StoneChip::Configure(data);
    rocketEffectName_ = data.values.String("rocketEffect");
}

void LavaChip::Initialize() {
    StoneChip::Initialize();
    if (!rocketEffect && !rocketEffectName_.empty()) {
        rocketEffect = Content::GetPrefab(rocketEffectName_);
        if (!rocketEffect)
            engine::Log::Error("{}: rocket effect \"{}\" is no prototype", name(), rocketEffectName_);
    }
}

// The flag is raised before the base class finishes the destruction.
void LavaChip::OnEndDestroying() {
    crushed = true;
    StoneChip::OnEndDestroying();
}

engine::Routine LavaChip::Mixing(engine::Ref<IChip> secondChip) {
    // Everything is taken now: both chips may be gone in the next frame.
    const engine::Vec3 at = transform().position();
    // These references, not the chips, are used from here on; a missing second chip leaves other
    // empty.
    const engine::Ref<Slot> own = slot;
    const engine::Ref<Slot> other = secondChip ? secondChip->slot : engine::Ref<Slot>();
    if (destroyingEffect) ObstacleTools::PlayEffect(destroyingEffect->name(), at);
    IChip::Explode(at, kPushRadius, kPushForce);

    // Without a slot of its own the chip burns nothing, yet the strikes still fly.
    if (own) {
        const HitContext burn(HitReason::BombExplosion);
        int points = 0;
        // Distance 1 covers the up to eight slots around, diagonals included, but not the chip's
        // own slot.
        for (const auto& [position, s] : Slot::allActive)
            if (s && position.EightSideDistanceTo(own->position) == 1) points += s->Hit(burn);
        ScoreEffect::ShowScore(own->transform().position(), points, ItemColor::Uncolored, 2);
    }

    engine::Random& random = engine().random();
    // The upper bound is excluded, hence the + 1 to make kMostTargets reachable.
    const int wanted = random.Range(kFewestTargets, kMostTargets + 1);
    // Gathered after the burn, so chips it has begun to destroy fail LavaTakes() and waste no
    // strike.
    std::vector<engine::Ref<Slot>> pool;
    for (const auto& [position, s] : Slot::allActive)
        if (s && s != own && s != other && LavaTakes(*s)) pool.push_back(s);
    std::vector<engine::Ref<Slot>> targets;
    // Each pick leaves the pool, so no slot is struck twice. With 5 wanted and 3 in the pool, 3
    // are struck.
    while (static_cast<int>(targets.size()) < wanted && !pool.empty()) {
        const size_t pick = static_cast<size_t>(random.Range(0, static_cast<int>(pool.size())));
        targets.push_back(pool[pick]);
        pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(pick));
    }

    for (const engine::Ref<Slot>& t : targets) {
        engine::Ref<StrikeEffect> strike = StrikeEffect::Make(rocketEffect, world(), at);
        strike->SetTarget(*t);
        // The slot is captured by value because the loop's reference ends before the strike lands;
        // the field is looked up on landing, as it may have gone.
        strike->onReach = [t] {
            FieldAssistant* field = FieldAssistant::main();
            if (t && field) field->Add<LavaChip>(t.get(), ItemColor::Unknown);
        };
        strike->Launch();
    }
    // Nothing is awaited: the routine ends without waiting for the strikes to land.
    co_return;
}

} // namespace Tessal::GameCore

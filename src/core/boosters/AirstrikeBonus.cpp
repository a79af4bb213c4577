/*
 * Spends the moves left on rockets that strike random active slots. Configure reads the settings,
 * Initialize looks the rocket prototype up by name, and each run of Logic launches one rocket per
 * picked slot and then waits until all have finished. A move is burnt when its rocket lands, not
 * at launch, so Logic must wait before IsComplete can judge the moves left.
 */
#include "core/boosters/AirstrikeBonus.h"

#include "core/base/Project.h"
#include "core/base/Utils.h"
#include "core/boosters/BoosterTargets.h"
#include "core/content/HitContext.h"
#include "core/content/IChip.h"
#include "core/content/PrototypeData.h"
#include "core/content/Slot.h"
#include "core/contents/ScoreEffect.h"
#include "core/contents/StrikeEffect.h"

#include "engine/Engine.h"
#include "engine/Transform.h"

#include <algorithm>
#include <memory>

namespace Tessal::GameCore {

void AirstrikeBonus::Configure(const PrototypeData& data) {
    CompleteBonus::Configure(data);
    bombsCount = data.values.Int("bombsCount", bombsCount);
    rocketName_ = data.values.String("rocketEffect");
}

void AirstrikeBonus::Initialize() {
    CompleteBonus::Initialize();
    // A prototype that is already set wins over the configured name.
    if (!rocketEffect) rocketEffect = BoosterTargets::PrototypeNamed(name(), rocketName_);
}

bool AirstrikeBonus::IsComplete() {
    return nothingToStrike_ || moves.Left() < 1;
}

std::vector<engine::Ref<Slot>> AirstrikeBonus::PickTargets(int count, engine::Random& random) {
    std::vector<engine::Ref<Slot>> targets = BoosterTargets::ActiveSlots([](const Slot&) { return true; });
    // Drops random entries until count remain; Range leaves out its upper bound, so the index is
    // valid. A negative count is treated as 0 and empties the list.
    while (static_cast<int>(targets.size()) > std::max(count, 0))
        targets.erase(targets.begin() + random.Range(0, static_cast<int>(targets.size())));
    // Slots on the same diagonal, such as (0, 2) and (1, 1), keep the order in which they were
    // drawn up.
    std::stable_sort(targets.begin(), targets.end(),
                     [](const engine::Ref<Slot>& a, const engine::Ref<Slot>& b) {
                         return a->position.x + a->position.y < b->position.x + b->position.y;
                     });
    return targets;
}

engine::Routine AirstrikeBonus::Logic() {
    engine::Ref<AirstrikeBonus> self = Self<AirstrikeBonus>();
    const std::vector<engine::Ref<Slot>> targets =
        PickTargets(std::min(moves.Left(), bombsCount), engine().random());
    // With no cell at all the moves could never be used up.
    if (targets.empty()) nothingToStrike_ = true;
    const float offset = Project::main() ? Project::main()->slot_offset : 0.7f;
    // Shared with the rockets' callbacks, which may still run after this routine has ended.
    auto flying = std::make_shared<int>(0);
    for (const engine::Ref<Slot>& target : targets) {
        if (!self) co_return;
        // A slot that went away during the pauses gets no rocket and costs no move.
        if (!target) continue;
        engine::Ref<StrikeEffect> rocket = StrikeEffect::Make(
            rocketEffect, world(), target->transform().position() + engine::Vec3{4 * offset, 12 * offset, 0});
        rocket->SetTarget(*target);
        // A rocket always lands (a dead cell is struck where it was), so every one burns its move.
        engine::Ref<Slot> slot = target;
        // Both refs are tested at landing. If only the slot is gone, the move is burnt here, since
        // Hit cannot do it.
        rocket->onReach = [self, slot] {
            if (self && slot)
                self->Hit(*slot);
            else if (self)
                self->moves.Burn();
        };
        // Counted before Launch, so that a completion raised during the launch would still
        // balance.
        ++*flying;
        rocket->onComplete = [flying] { --*flying; };
        rocket->Launch();
        co_await engine::WaitForSeconds(kLaunchPause);
    }
    if (!self) co_return;
    BoosterTargets::RaiseMatchDate();
    while (*flying > 0) {
        co_await engine::WaitForSeconds(kCheckPause);
        if (!self) co_return;
    }
}

void AirstrikeBonus::Hit(Slot& slot) {
    moves.Burn();
    const engine::Vec3 at = slot.transform().position();
    // Read before the hits, so the score shows the colour the slot had when struck.
    const ItemColor color = slot.color();
    IChip::Explode(at, 3, 100);
    int points = slot.Hit(HitContext());
    // The struck slot takes a default hit, its neighbours a bomb explosion; all their points add
    // up to one score.
    const HitContext blast(HitReason::BombExplosion);
    for (Side side : Utils::allSides)
        if (engine::Ref<Slot> near = Slot::HasSlot(slot.position + Utils::ToInt2(side));
            near && near->isActiveSlot)
            points += near->Hit(blast);
    ScoreEffect::ShowScore(at, points, color, kScoreSize);
}

} // namespace Tessal::GameCore

/*
 * Ties an ingredient's hits to exits and its generation to the session's ingredient goal.
 * Destroying() records the match counter, which GenerationCondition() later compares with the
 * current one.
 */
#include "core/contents/IngredientChip.h"

#include "core/content/ContentHooks.h"
#include "core/content/Slot.h"
#include "core/contents/IIngredientsTarget.h"
#include "core/contents/IngredientHolder.h"
#include "core/contents/ObstacleTools.h"
#include "core/level/ILevelGoal.h"
#include "core/session/SessionInfo.h"

#include "engine/Engine.h"

namespace Tessal::GameCore {

bool IngredientChip::OnExit() const {
    return slot && slot->GetModifier<IngredientHolder>();
}

int IngredientChip::Hit(const HitContext& hitContext) {
    return OnExit() ? IChip::Hit(hitContext) : 0;
}

engine::Routine IngredientChip::Destroying() {
    // Written before the wait, so a generator asked during the animation already sees this
    // collection.
    lastDestroyDate = CurrentMatchDate();
    co_await ObstacleTools::PlayAndWait(*this, "Destroying");
}

bool IngredientChip::GenerationCondition() {
    const SessionInfo* session = SessionInfo::current.get();
    if (!session) return false;
    // The first goal that is an ingredients target decides alone; with none, nothing is made.
    for (const engine::Ref<ILevelGoal>& goal : session->goals) {
        const auto* target = dynamic_cast<const IIngredientsTarget*>(goal.get());
        if (!target) continue;
        if (goal->IsComplete()) return false;
        if (ILiveContent::Count<IngredientChip>() >= target->ActiveCount()) return false;
        // A collection at counter 7 blocks new ingredients until it reads 8.
        if (lastDestroyDate >= CurrentMatchDate()) return false;
        // A draw must exceed 0.4, so about 60 percent pass.
        return engine().random().Range(0.0f, 1.0f) > kGenerationThreshold;
    }
    return false;
}

bool IngredientChip::IsCompatibleWithGoal(const ILevelGoal& goal) const {
    return dynamic_cast<const IIngredientsTarget*>(&goal) != nullptr;
}

} // namespace Tessal::GameCore

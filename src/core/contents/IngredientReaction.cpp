#include "core/contents/IngredientReaction.h"

#include "core/content/Content.h"
#include "core/content/Slot.h"
#include "core/contents/IngredientChip.h"
#include "core/contents/IngredientHolder.h"
#include "core/level/LevelDesign.h"
#include "core/session/SessionInfo.h"

#include "engine/Routine.h"

#include <vector>

namespace Tessal::GameCore {

bool IngredientReaction::IsSuitable() const {
    const SessionInfo* session = SessionInfo::current.get();
    if (!session || !session->design) return false;
    for (const SlotSettings& s : session->design->slots)
        for (const SlotContent& c : s.content)
            if (Content::GetPrefab<IngredientHolder>(c.name)) return true;
    return false;
}

engine::Producer<ReactionResult> IngredientReaction::React() {
    IngredientChip::lastDestroyDate = 0;
    std::vector<engine::Ref<IngredientChip>> standing;
    for (const engine::Ref<IngredientHolder>& holder : ILiveContent::GetAll<IngredientHolder>()) {
        if (!holder || !holder->slot) continue;
        if (auto chip = engine::RefCast<IngredientChip>(holder->slot->chip())) standing.push_back(chip);
    }
    if (standing.empty()) co_return;

    const HitContext context(HitReason::Reaction);
    bool collected = false;
    for (const engine::Ref<IngredientChip>& chip : standing) {
        if (!chip) continue;
        chip->Hit(context);
        collected = collected || chip->destroying();
    }
    // Only a collection asks for another look: an ingredient that takes no hit (on an exit outside
    // the visible window of a tall level) would otherwise be found again and again for ever.
    if (!collected) co_return;
    co_yield ReactionResult::GravityAndRepeate;
    co_await engine::WaitForSeconds(kAfterCollectSeconds);
}

} // namespace Tessal::GameCore

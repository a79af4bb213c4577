/*
 * Brings in new LifeBuoyChips during a session with a flood goal, but only when no active slot
 * holds one.
 */
#include "core/contents/SodaGoalReaction.h"

#include "core/content/PrototypeData.h"
#include "core/content/Slot.h"
#include "core/contents/FloodGoal.h"
#include "core/contents/LifeBuoyChip.h"
#include "core/field/FieldAssistant.h"
#include "core/level/ILevelGoal.h"
#include "core/session/SessionInfo.h"

namespace Tessal::GameCore {

bool SodaGoalReaction::IsSuitable() const {
    const SessionInfo* session = SessionInfo::current.get();
    return session && session->IsLevelGoal<FloodGoal>();
}

engine::Producer<ReactionResult> SodaGoalReaction::React() {
    // Chips without a slot or in an inactive one do not count, and a single chip on the board ends
    // the reaction.
    if (ILiveContent::Count<LifeBuoyChip>([](LifeBuoyChip& c) { return c.slot && c.slot->isActiveSlot; }) > 0)
        co_return;
    for (int i = 0; i < kAdded; ++i) {
        // Fetched anew on each round, since the field may change during the pause. The pause
        // follows both additions, 0.4 seconds in all.
        if (FieldAssistant* field = FieldAssistant::main())
            field->Add<LifeBuoyChip>(nullptr, ItemColor::Unknown);
        co_await engine::WaitForSeconds(kPauseSeconds);
    }
}

} // namespace Tessal::GameCore

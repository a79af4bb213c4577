/*
 * Freezes one random chip slot next to ice, unless ice broke since the last look. With no
 * candidate or no field it ends without yielding, so it asks for gravity only after adding ice.
 */
#include "core/contents/IceReaction.h"

#include "core/contents/CreepCandidates.h"
#include "core/contents/Ice.h"
#include "core/field/FieldAssistant.h"

#include "engine/Engine.h"

namespace Tessal::GameCore {

engine::Producer<ReactionResult> IceReaction::React() {
    if (Ice::crushed) {
        // Clearing the flag here makes one break hold back one pass only.
        Ice::crushed = false;
        co_return;
    }
    const auto iced = [](const Slot& s) {
        return dynamic_cast<const Ice*>(s.GetCurrentContent().get()) != nullptr;
    };
    const std::vector<engine::Ref<Slot>> candidates =
        CreepCandidates(iced, [](const Slot& s) { return static_cast<bool>(s.chip()); });
    FieldAssistant* field = FieldAssistant::main();
    if (candidates.empty() || !field) co_return;
    // The upper bound is excluded: three candidates give 0 to 2.
    const int pick = field->engine().random().Range(0, static_cast<int>(candidates.size()));
    const engine::Ref<Slot>& target = candidates[static_cast<size_t>(pick)];
    field->Add<Ice>(target->position, ItemColor::Unknown);
    co_yield ReactionResult::Gravity;
}

} // namespace Tessal::GameCore

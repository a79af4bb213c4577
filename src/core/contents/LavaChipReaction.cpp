/*
 * Turns one burnable chip beside the lava, picked at random, into a new lava chip. Two predicates
 * tell CreepCandidates what counts as lava and what may burn, and the change is reported as
 * Gravity.
 */
#include "core/contents/LavaChipReaction.h"

#include "core/content/IChip.h"
#include "core/contents/CreepCandidates.h"
#include "core/contents/LavaChip.h"
#include "core/field/FieldAssistant.h"

#include "engine/Engine.h"

namespace Tessal::GameCore {

engine::Producer<ReactionResult> LavaChipReaction::React() {
    // Reading the flag also clears it, so broken lava skips one reaction and not the later ones
    // too.
    if (LavaChip::crushed) {
        LavaChip::crushed = false;
        co_return;
    }
    const auto fire = [](const Slot& s) {
        return dynamic_cast<const LavaChip*>(s.GetCurrentContent().get()) != nullptr;
    };
    const auto burns = [](const Slot& s) {
        engine::Ref<IChip> chip = s.chip();
        return chip && chip->destroyable();
    };
    const std::vector<engine::Ref<Slot>> candidates = CreepCandidates(fire, burns);
    FieldAssistant* field = FieldAssistant::main();
    if (candidates.empty() || !field) co_return;
    // Range needs at least one candidate, hence the empty check before it.
    const int pick = field->engine().random().Range(0, static_cast<int>(candidates.size()));
    const engine::Ref<Slot>& target = candidates[static_cast<size_t>(pick)];
    if (engine::Ref<IChip> chip = target->chip()) chip->Hide();
    field->Add<LavaChip>(target->position, ItemColor::Unknown);
    co_yield ReactionResult::Gravity;
}

} // namespace Tessal::GameCore

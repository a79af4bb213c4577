// The reshuffle of a board without moves.
#include "core/base/Unsort.h"
#include "core/content/IChip.h"
#include "core/content/IColored.h"
#include "core/content/IShuffled.h"
#include "core/content/Slot.h"
#include "core/session/LevelRule.h"

#include "engine/Engine.h"
#include "engine/Transform.h"

namespace Tessal::GameCore {

namespace {

struct Candidates {
    std::vector<engine::Ref<IChip>> chips;
    std::vector<engine::Ref<Slot>> slots;
};

// The plain chips of the active slots, in the active slots' order: no block over them, a real
// colour, and a kind that a reshuffle may move.
Candidates ShuffleCandidates() {
    Candidates out;
    for (const auto& [position, slot] : Slot::allActive) {
        if (!slot || slot->block) continue;
        engine::Ref<IChip> chip = slot->chip();
        if (!chip || !dynamic_cast<IShuffled*>(chip.get())) continue;
        const IColored* colored = chip->colored();
        if (!colored || !ItemColorUtils::IsPhysicalColor(colored->color())) continue;
        out.chips.push_back(chip);
        out.slots.push_back(slot);
    }
    return out;
}

} // namespace

bool LevelRule::Shuffle(bool immediate) {
    Candidates candidates = ShuffleCandidates();
    if (!ArrangeShuffled(candidates.slots, candidates.chips)) return false;
    if (immediate)
        for (const engine::Ref<IChip>& chip : candidates.chips)
            chip->transform().SetLocalPosition({0, 0, 0});
    return true;
}

bool LevelRule::ArrangeShuffled(const std::vector<engine::Ref<Slot>>& slots,
                                std::vector<engine::Ref<IChip>>& chips) {
    for (int attempt = 0; attempt < kShuffleAttempts; ++attempt) {
        for (const engine::Ref<IChip>& chip : chips)
            chip->ParentRemove();
        chips = Unsort(chips, engine().random());
        // Each chip keeps its place in the world and glides to its new slot.
        for (size_t i = 0; i < chips.size(); ++i)
            slots[i]->SetChip(chips[i]);
        if (!IsThereAnySolutions() && IsThereAnyMoves()) return true;
    }
    return false;
}

} // namespace Tessal::GameCore

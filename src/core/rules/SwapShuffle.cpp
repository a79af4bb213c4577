// The swap rule's reshuffle: the chips are dealt by colour onto the board so that no match forms
// and a move exists, rather than rearranged blindly until that happens by chance.

#include "core/content/IChip.h"
#include "core/content/Slot.h"
#include "core/rules/MatchThreeSwapRule.h"
#include "core/rules/ShufflePlan.h"

#include "engine/Engine.h"
#include "engine/Log.h"

namespace Tessal::GameCore {

bool MatchThreeSwapRule::ArrangeShuffled(const std::vector<engine::Ref<Slot>>& slots,
                                         std::vector<engine::Ref<IChip>>& chips) {
    FieldBoard& field = Capture();
    std::vector<int> cells;
    std::vector<ShufflePlan::Token> tokens;
    cells.reserve(slots.size());
    tokens.reserve(slots.size());
    for (const engine::Ref<Slot>& slot : slots) {
        const int cell = slot ? field.CellOf(*slot) : -1;
        if (cell < 0) return LevelRule::ArrangeShuffled(slots, chips);
        cells.push_back(cell);
        tokens.push_back({field.board().Color(cell), field.board().Kind(cell)});
    }

    ShufflePlan plan;
    std::vector<size_t> dealt;
    switch (plan.Plan(field.board(), cells, tokens, engine().random(), dealt)) {
    case ShufflePlan::Result::Impossible:
        return false;
    case ShufflePlan::Result::GaveUp:
        engine::Log::Warning("Reshuffle: no arrangement found in {} steps; trying blind ones", plan.steps());
        return LevelRule::ArrangeShuffled(slots, chips);
    case ShufflePlan::Result::Found:
        break;
    }

    std::vector<engine::Ref<IChip>> placed(chips.size());
    for (size_t i = 0; i < chips.size(); ++i)
        placed[i] = chips[dealt[i]];
    for (const engine::Ref<IChip>& chip : chips)
        chip->ParentRemove();
    // Each chip keeps its place in the world and glides to its new slot.
    for (size_t i = 0; i < placed.size(); ++i)
        slots[i]->SetChip(placed[i]);
    chips = std::move(placed);
    if (!IsThereAnySolutions() && IsThereAnyMoves()) return true;
    engine::Log::Error("Reshuffle: the planned board does not play as planned; trying blind arrangements");
    return LevelRule::ArrangeShuffled(slots, chips);
}

} // namespace Tessal::GameCore

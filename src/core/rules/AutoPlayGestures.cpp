/*
 * Chooses the autoplay's next gesture for the swap, tap and path rules. Each Choose function turns
 * what its rule or the active slots offer into scored candidates and hands them to PickBest, which
 * drops refused ones and draws among the highest values. Swaps and taps start from the rule's own
 * FindMoves, while paths are searched here by PathSearch. A result of none means no candidate was
 * left after the refusals.
 */
#include "core/rules/AutoPlayGestures.h"

#include "core/base/Utils.h"
#include "core/content/IBomb.h"
#include "core/content/IChip.h"
#include "core/content/ISlotContent.h"
#include "core/content/Slot.h"
#include "core/field/SlotGenerator.h"
#include "core/rules/MatchChainRule.h"
#include "core/rules/MatchClickRule.h"
#include "core/rules/MatchThreeSwapRule.h"

#include "engine/Random.h"

#include <algorithm>

namespace Tessal::GameCore {

namespace {

// Compares the end cells only, so two paths with the same ends count as one gesture, and a tap is
// its single cell twice. The gesture must have at least one cell.
bool Refused(const RefusedGestures& refused, const Gesture& g) {
    return std::find(refused.begin(), refused.end(), std::pair{g.cells.front(), g.cells.back()}) !=
           refused.end();
}

// One of the best-valued gestures that was not refused.
std::optional<Gesture> PickBest(std::vector<Gesture> candidates, const RefusedGestures& refused,
                                engine::Random& random) {
    // The emptiness test comes first because Refused reads the front and back cells.
    std::erase_if(candidates, [&](const Gesture& g) { return g.cells.empty() || Refused(refused, g); });
    if (candidates.empty()) return std::nullopt;
    int best = candidates.front().value;
    for (const Gesture& g : candidates)
        best = std::max(best, g.value);
    // With values 5, 7 and 7 the 5 is dropped and the draw is between the two sevens. At least one
    // candidate stays, since best was taken from this list.
    std::erase_if(candidates, [&](const Gesture& g) { return g.value != best; });
    return candidates[static_cast<size_t>(random.Range(0, static_cast<int>(candidates.size())))];
}

bool Touchable(const Slot& slot) {
    return slot.isActiveSlot && Slot::IsInteractive(slot);
}

// Compares names, as the slot's content and mainChip may be different objects of the same kind.
// EnsureContent comes before mainChip is read, and an empty slot or a missing mainChip gives
// false.
bool HoldsPlainChip(const Slot& slot) {
    const engine::Ref<ISlotContent> current = slot.GetCurrentContent();
    SlotGenerator::EnsureContent();
    return current && SlotGenerator::mainChip && current->name() == SlotGenerator::mainChip->name();
}

bool PathColors(ItemColor path, ItemColor next) {
    return path == next || ItemColorUtils::IsUniversalColor(path) || ItemColorUtils::IsUniversalColor(next);
}

// Depth-first through touching cells of the path's colour, keeping the longest path seen; the
// budget bounds the work on a big one-colour field.
struct PathSearch {
    int maxLength = 7;
    // Counted down by each call of From and not reset between starting cells, so it bounds the
    // whole search of one ChoosePath.
    int budget = 20000;
    std::vector<engine::Ref<Slot>> path;
    std::vector<engine::Ref<Slot>> best;

    void From(const engine::Ref<Slot>& slot, ItemColor color) {
        // Once a path of full length is known, the remaining branches return at once.
        if (--budget < 0 || static_cast<int>(best.size()) >= maxLength) return;
        path.push_back(slot);
        // Only a strictly longer path replaces the best, so the first found of equal length stays.
        if (path.size() > best.size()) best = path;
        if (static_cast<int>(path.size()) < maxLength)
            for (Side side : Utils::straightSides) {
                auto near = slot->nearSlot.find(side);
                if (near == slot->nearSlot.end() || !near->second || !Touchable(*near->second)) continue;
                const engine::Ref<Slot>& next = near->second;
                const ItemColor c = next->color();
                if (!ItemColorUtils::IsMatchableColor(c) || !PathColors(color, c)) continue;
                // A cell may be used once per path.
                if (std::find(path.begin(), path.end(), next) != path.end()) continue;
                // A path that began on universal colours takes the first real colour it meets:
                // after universal and red, blue is refused. A universal cell inside a red path
                // leaves it red.
                From(next, ItemColorUtils::IsUniversalColor(color) ? c : color);
            }
        // Takes the cell back so that other branches may pass through it.
        path.pop_back();
    }
};

} // namespace

std::optional<Gesture> ChooseSwap(MatchThreeSwapRule& rule, const RefusedGestures& refused,
                                  engine::Random& random) {
    std::vector<Gesture> candidates;
    // A swap is worth the potencial its rule gave the move.
    for (const Move& m : rule.FindMoves())
        candidates.push_back({{m.from, m.to}, m.potencial});
    return PickBest(std::move(candidates), refused, random);
}

std::optional<Gesture> ChooseTap(MatchClickRule& rule, const RefusedGestures& refused,
                                 engine::Random& random) {
    std::vector<Gesture> candidates;
    for (const std::vector<engine::Ref<Slot>>& group : rule.FindMoves()) {
        std::vector<engine::Ref<ISlotContent>> contents;
        const Slot* at = nullptr;
        for (const engine::Ref<Slot>& s : group) {
            if (engine::Ref<ISlotContent> c = s->GetCurrentContent()) contents.push_back(c);
            // Taps the first touchable cell, but moves once to the first touchable one with a
            // plain chip, so a special content in the group is tapped only when no plain chip can
            // be.
            if (Touchable(*s) && (!at || (!HoldsPlainChip(*at) && HoldsPlainChip(*s)))) at = s.get();
        }
        if (!at) continue;
        // A group of 4 that makes a suitable combination scores 7 and beats a bomb's 6; without
        // the bonus it scores 4 and loses.
        const int bonus = rule.SuitableCombination(contents) ? 3 : 0;
        candidates.push_back({{at->position}, static_cast<int>(group.size()) + bonus});
    }
    for (const auto& [position, slot] : Slot::allActive) {
        if (!slot || !Touchable(*slot)) continue;
        const engine::Ref<ISlotContent> current = slot->GetCurrentContent();
        // Bombs are offered on their own as well, whether or not a group contains them.
        if (current && dynamic_cast<IBomb*>(current.get())) candidates.push_back({{position}, 6});
    }
    return PickBest(std::move(candidates), refused, random);
}

std::optional<Gesture> ChoosePath(MatchChainRule& rule, const RefusedGestures& refused,
                                  engine::Random& random) {
    std::vector<Gesture> candidates;
    PathSearch search;
    search.maxLength = rule.maxStackSize;
    for (const auto& [position, slot] : Slot::allActive) {
        if (!slot || !Touchable(*slot) || !ItemColorUtils::IsMatchableColor(slot->color())) continue;
        // Only the path and the best are cleared for a new start; the budget carries on.
        search.path.clear();
        search.best.clear();
        search.From(slot, slot->color());
        // A single cell is no path. This also skips starts made after the budget has run out,
        // which find nothing.
        if (search.best.size() < 2) continue;
        Gesture g;
        for (const engine::Ref<Slot>& s : search.best)
            g.cells.push_back(s->position);
        g.value = static_cast<int>(g.cells.size());
        candidates.push_back(std::move(g));
        // Tested after the candidate is stored, so the path found as the budget ran out still
        // competes.
        if (search.budget < 0) break;
    }
    return PickBest(std::move(candidates), refused, random);
}

} // namespace Tessal::GameCore

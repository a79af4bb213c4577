/*
 * Decides which slot a chip falls into next, under two models. The straight model picks among the
 * available falling links of the slot; the realistic one asks it first and then tries the two
 * lower diagonals. For the diagonals it relies on straightSlots, the slots reachable from
 * generators, which is rebuilt each time the playing mode turns to Gravity.
 */
#include "core/base/Project.h"
#include "core/content/IBlock.h"
#include "core/content/IChip.h"
#include "core/content/ISlotModifier.h"
#include "core/content/PrototypeData.h"
#include "core/content/Slot.h"
#include "core/motion/KitChipPhysics.h"
#include "core/motion/RealisticChipPhysic.h"
#include "core/motion/StraightChipPhysic.h"

#include "engine/Behaviour.h"
#include "engine/Engine.h"

#include <algorithm>

namespace Tessal::GameCore {

engine::Ref<Slot> StraightChipPhysic::GetFallingSlot(Slot& currentSlot) {
    // Nearly always one direction: no draw is spent then, so a seeded game stays the same whatever
    // the number of falls.
    engine::Ref<Slot> only;
    int count = 0;
    for (const auto& [direction, target] : currentSlot.falling)
        if (IsAvailableForFalling(target.get())) {
            if (count == 0) only = target;
            ++count;
        }
    if (count <= 1) return only;
    // Only available targets use up the pick: with three available and a pick of 1, the first
    // lowers it to 0 and the second is returned.
    int pick = currentSlot.engine().random().Range(0, count);
    for (const auto& [direction, target] : currentSlot.falling)
        if (IsAvailableForFalling(target.get()) && pick-- == 0) return target;
    return only;
}

namespace {

bool Listed(const std::vector<engine::Ref<Slot>>& list, const Slot* slot) {
    return std::any_of(list.begin(), list.end(), [&](const engine::Ref<Slot>& s) { return s.get() == slot; });
}

bool HasGenerator(const Slot& slot) {
    return slot.CheckModifier([](ISlotModifier& m) {
        return m.prototypeData && m.prototypeData->kind.find("SlotGenerator") != std::string::npos;
    });
}

} // namespace

// The listener captures this, so the model must outlive its registration.
void RealisticChipPhysic::Initialize() {
    // One listener however many fields were built since the hooks were last cleared.
    if (listening_) Project::onPlayingModeChanged.RemoveListener(*listening_);
    listening_ =
        Project::onPlayingModeChanged.AddListener([this](PlayingMode mode) { OnPlayingModeChanged(mode); });
}

// Breadth-first walk from the unblocked generator slots along their falling links. Slots with a
// block are not entered, so what lies below one counts as straight only if another path reaches
// it. A slot is listed in straightSlots when it is queued, so it is queued once and loops in the
// links end.
void RealisticChipPhysic::OnPlayingModeChanged(PlayingMode mode) {
    if (mode != PlayingMode::Gravity) return;
    closed.clear();
    opened.clear();
    straightSlots.clear();
    for (const auto& [at, slot] : Slot::all)
        if (slot && !slot->block && HasGenerator(*slot)) opened.push_back(slot);
    straightSlots = opened;
    while (!opened.empty()) {
        // Copied before the erase, which would destroy the front element.
        engine::Ref<Slot> next = opened.front();
        opened.erase(opened.begin());
        closed.push_back(next);
        if (!next) continue;
        for (const auto& [direction, target] : next->falling) {
            Slot* t = target.get();
            if (!t || t->block || Listed(straightSlots, t) || Listed(opened, t) || Listed(closed, t))
                continue;
            straightSlots.push_back(target);
            opened.push_back(target);
        }
    }
}

bool RealisticChipPhysic::IsStraight(const Slot& slot) const {
    return Listed(straightSlots, &slot);
}

engine::Ref<Slot> RealisticChipPhysic::Diagonal(Slot& from, Side side, Side diagonal, bool chipAbove) const {
    engine::Ref<Slot> target = from.Item(diagonal);
    if (!IsAvailableForFalling(target.get())) return {};
    engine::Ref<Slot> beside = from.Item(side);
    // No slot beside counts as a block beside: the chip slides past the edge of the grid too.
    const bool blockBeside = !beside || beside->block;
    if (blockBeside) return target;
    // With a free neighbour beside, the slide is allowed only if no chip waits above and the
    // target is outside the generators' reach. A straight target is left to be filled along its
    // falling links.
    if (!chipAbove && !IsStraight(*target)) return target;
    return {};
}

engine::Ref<Slot> RealisticChipPhysic::GetFallingSlot(Slot& currentSlot) {
    if (engine::Ref<Slot> straight = straightPhysic.GetFallingSlot(currentSlot)) return straight;
    engine::Ref<Slot> above = currentSlot.Item(Side::Top);
    // A chip under a block does not count as waiting above.
    const bool chipAbove = above && above->chip() && !above->block;
    // Left is tried before right without a random draw, so left wins when both diagonals are open.
    if (currentSlot.Item(Side::BottomLeft))
        if (engine::Ref<Slot> left = Diagonal(currentSlot, Side::Left, Side::BottomLeft, chipAbove))
            return left;
    if (currentSlot.Item(Side::BottomRight))
        return Diagonal(currentSlot, Side::Right, Side::BottomRight, chipAbove);
    return {};
}

void RegisterKitChipPhysics() {
    IChipPhysic::Register("StraightChipPhysic", std::make_unique<StraightChipPhysic>(), true);
    IChipPhysic::Register("RealisticChipPhysic", std::make_unique<RealisticChipPhysic>(), false);
}

} // namespace Tessal::GameCore

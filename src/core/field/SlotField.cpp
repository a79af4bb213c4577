// The slot's place in the field: neighbours, where its chip falls, the active window, and the
// gravity step that moves a chip on.
#include "core/content/Slot.h"

#include "engine/Transform.h"

#include "core/base/FieldTuning.h"
#include "core/base/Utils.h"
#include "core/content/IBlock.h"
#include "core/content/IChip.h"
#include "core/field/FieldHooks.h"
#include "core/field/GravityLock.h"
#include "core/field/IChipPhysic.h"
#include "core/level/LevelDesign.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Tessal::GameCore {

void Slot::InitializeAll() {
    for (auto& [at, slot] : all) {
        if (!slot) continue;
        slot->nearSlot.clear();
        for (Side side : Utils::allSides)
            slot->nearSlot[side] = HasSlot(at + side);
        slot->nearSlot[Side::Null] = {};
    }
    for (auto& [at, slot] : all)
        if (slot) slot->CulculateFallingSlot();
    CalculateActiveSlots();
    if (IChipPhysic* physic = SessionChipPhysic()) physic->Initialize();
    interactive.reset();
}

void Slot::CalculateActiveSlots() {
    allActive.clear();
    const std::optional<GameCore::area> window = SessionWindow();
    for (auto& [at, slot] : all) {
        if (!slot) continue;
        slot->isActiveSlot = false;
        // Without a session there is no window to leave: the whole field is in play.
        if (!window || window->IsItInclude(at)) allActive.emplace(at, slot);
    }
    for (auto& [at, slot] : allActive)
        slot->isActiveSlot = true;
}

engine::Ref<Slot> Slot::HasSlot(int2 at) {
    auto it = all.find(at);
    return it == all.end() ? engine::Ref<Slot>() : it->second;
}

bool Slot::IsInteractive(const Slot& slot) {
    if (!interactive) return true;
    return std::find(interactive->begin(), interactive->end(), slot.position) != interactive->end();
}

engine::Ref<Slot> Slot::Item(Side side) const {
    auto it = nearSlot.find(side);
    if (it == nearSlot.end())
        throw std::out_of_range("slot " + position.ToString() + " has no neighbour entry for side " +
                                std::string(Utils::ToString(side)));
    return it->second;
}

void Slot::CulculateFallingSlot() {
    // Holes of the grid are crossed: the walk goes on to the next slot within the level's area.
    const std::shared_ptr<const LevelDesign> design = SessionDesign();
    const bool bounded = design != nullptr;
    const GameCore::area bounds = bounded ? design->area() : GameCore::area();
    for (auto& [direction, target] : falling) {
        target.Reset();
        const int2 step = Utils::ToInt2(direction);
        if (step == int2::zero) continue;
        if (engine::Ref<Slot> next = HasSlot(position + step)) {
            auto side = nearSlot.find(direction);
            if (side != nearSlot.end() && side->second) target = next;
            continue;
        }
        if (!bounded) continue;
        for (int2 at = position + step; bounds.IsItInclude(at); at += step)
            if (engine::Ref<Slot> found = HasSlot(at)) {
                target = found;
                break;
            }
    }
}

bool Slot::GravityReaction() {
    // Asked by every resting chip every frame: the cheap refusals come first.
    if (!gravity || falling.empty() || block || !chip_) return false;
    if (CurrentPlayingMode() != PlayingMode::Gravity || !SessionIsPlaying() || GravityIsLocked())
        return false;
    engine::Ref<IChip> moving = chip_;
    const float reach = FieldTuning::Current().slot_offset;
    const engine::Vec3 away = moving->transform().position() - transform().position();
    if (std::fabs(away.x) > reach || std::fabs(away.y) > reach) return false;
    IChipPhysic* physic = SessionChipPhysic();
    if (!physic) return false;

    engine::Ref<Slot> target = physic->GetFallingSlot(*this);
    if (!target) return false;
    moving->toLand = true;
    target->SetChip(moving);
    // This slot is empty now; asking again settles nothing but keeps the order of the reactions.
    GravityReaction();
    return true;
}

} // namespace Tessal::GameCore

/*
 * Gathers the slots a creeping obstacle could spread to, with the caller's two tests deciding
 * ownership and fitness.
 */
#include "core/contents/CreepCandidates.h"

#include "core/base/Utils.h"

#include <algorithm>

namespace Tessal::GameCore {

std::vector<engine::Ref<Slot>> CreepCandidates(const std::function<bool(const Slot&)>& own,
                                               const std::function<bool(const Slot&)>& takes) {
    std::vector<engine::Ref<Slot>> out;
    for (const auto& [at, slot] : Slot::allActive) {
        if (!slot || !own(*slot)) continue;
        for (Side side : Utils::straightSides) {
            auto found = slot->nearSlot.find(side);
            if (found == slot->nearSlot.end()) continue;
            const engine::Ref<Slot>& near = found->second;
            // The null test must stay first, as the others dereference the slot. Own slots are
            // ruled out before takes is asked.
            if (!near || !near->isActiveSlot || near->block || own(*near) || !takes(*near)) continue;
            // Two own slots may share a neighbour, which is listed once.
            if (std::find(out.begin(), out.end(), near) == out.end()) out.push_back(near);
        }
    }
    return out;
}

} // namespace Tessal::GameCore

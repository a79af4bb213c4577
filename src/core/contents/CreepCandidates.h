#pragma once

#include "core/content/Slot.h"

#include "engine/Ref.h"

#include <functional>
#include <vector>

namespace Tessal::GameCore {

// Where a creeping obstacle (ice, lava) may go next: the distinct straight neighbours of its active
// slots that exist, are active, have no block, are not its own, and meet `takes`.
std::vector<engine::Ref<Slot>> CreepCandidates(const std::function<bool(const Slot&)>& own,
                                               const std::function<bool(const Slot&)>& takes);

} // namespace Tessal::GameCore

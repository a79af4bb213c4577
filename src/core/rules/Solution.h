#pragma once

#include "core/base/ItemColor.h"

#include "engine/Ref.h"

#include <functional>
#include <vector>

namespace Tessal::GameCore {

class IChip;
class ISlotContent;
class Slot;

// A set of matching contents found through one slot, with its shape; made and used by the swap
// rule within one step.
struct Solution {
    int count = 0;
    // Ranking weight: the number of contents.
    int potential = 0;
    // The colour the match was found for (the one tried, for a universal chip).
    ItemColor color = ItemColor::Unknown;
    // Each content once: the analysed one, its lines, then its squares.
    std::vector<engine::Ref<ISlotContent>> contents;
    // The special chip to create, and where (also where the score shows).
    engine::Ref<IChip> bomb;
    engine::Ref<Slot> bombSlot;
    // The analysed slot.
    int x = 0, y = 0;
    bool vertical = false;
    bool horizontal = false;
    bool square = false;

    using Condition = std::function<bool(ISlotContent&)>;
    // The slot where the solution gathers: a slot of the last swap holding a qualifying content;
    // for a square the analysed slot; for a cross the slot of its corner or crossing; else the
    // middle content's. None when no content qualifies where one must. No condition: every content
    // qualifies.
    engine::Ref<Slot> GetCenteredSlot(const Condition& condition = {}) const;
};

} // namespace Tessal::GameCore

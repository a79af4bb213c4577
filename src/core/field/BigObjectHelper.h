#pragma once

#include "core/base/int2.h"

#include "engine/Ref.h"

#include <string_view>
#include <vector>

namespace Tessal::GameCore {

class Slot;
class ISlotContent;

// Places a content that spans several slots: set up in its anchor slot, then attached to the slot
// under every cell of its shape.
class BigObjectHelper {
public:
    static constexpr std::string_view kNoSlot = "The big object is located in the place without slot";
    static constexpr std::string_view kNotCentered =
        "The shape is not centered. It must contain a zero coordinate";

    // (0, 0), (1, 0), (0, 1), (1, 1): a 2 x 2 square anchored at its lower-left cell.
    static std::vector<int2> DefaultShape() { return {{0, 0}, {1, 0}, {0, 1}, {1, 1}}; }

    // Throws ContentError with one of the messages above; `slots` collects the covered slots.
    static void BigSetup(ISlotContent& content, Slot* anchor, const std::vector<int2>& shape,
                         std::vector<engine::Ref<Slot>>& slots);
};

} // namespace Tessal::GameCore

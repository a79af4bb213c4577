/*
 * Covers a content's whole shape in two passes: the first finds the slot under each cell and
 * throws if one is missing, the second sets the content up and attaches it.
 */
#include "core/field/BigObjectHelper.h"

#include "core/content/ContentError.h"
#include "core/content/ISlotContent.h"
#include "core/content/Slot.h"

#include <algorithm>

namespace Tessal::GameCore {

void BigObjectHelper::BigSetup(ISlotContent& content, Slot* anchor, const std::vector<int2>& shape,
                               std::vector<engine::Ref<Slot>>& slots) {
    // Checked before anything is attached, so a broken shape leaves no slot half covered.
    if (std::find(shape.begin(), shape.end(), int2::zero) == shape.end())
        throw ContentError(std::string(kNotCentered));
    if (!anchor) throw ContentError(std::string(kNoSlot));
    std::vector<engine::Ref<Slot>> covered;
    for (int2 offset : shape) {
        // From an anchor at (3, 2) the offset (1, 0) asks for the slot at (4, 2).
        engine::Ref<Slot> at = Slot::HasSlot(anchor->position + offset);
        if (!at) throw ContentError(std::string(kNoSlot));
        covered.push_back(at);
    }
    content.Setup(*anchor);
    for (const engine::Ref<Slot>& at : covered) {
        // A cell listed twice is attached once.
        if (std::find(slots.begin(), slots.end(), at) != slots.end()) continue;
        at->AttachContent(content);
        slots.push_back(at);
    }
}

} // namespace Tessal::GameCore

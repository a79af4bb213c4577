/*
 * Finds contents of one slot by type or name, and reads and writes the slot as XML. Both searches
 * run from the front, so the order of the contents decides which match is returned.
 */
#include "core/level/SlotSettings.h"

#include "core/level/LevelXml.h"

#include <utility>

namespace Tessal::GameCore {

// Casting const away is valid here because this overload runs only on a non-const object; the
// search itself lives in the const overload.
SlotContent* SlotSettings::First(SlotContent::Type type) {
    return const_cast<SlotContent*>(std::as_const(*this).First(type));
}

const SlotContent* SlotSettings::First(SlotContent::Type type) const {
    for (const SlotContent& c : content)
        if (c.type == type) return &c;
    return nullptr;
}

SlotContent* SlotSettings::GetSlotContent(std::string_view name) {
    return const_cast<SlotContent*>(std::as_const(*this).GetSlotContent(name));
}

// The pointer refers into the content vector and is invalidated when that vector reallocates.
const SlotContent* SlotSettings::GetSlotContent(std::string_view name) const {
    for (const SlotContent& c : content)
        if (c.name == name) return &c;
    return nullptr;
}

void SlotSettings::Serialize(pugi::xml_node into) const {
    LevelXml::WriteInt2(into, "position", position);
    for (const SlotContent& c : content)
        c.Serialize(into.append_child("c"));
}

SlotSettings SlotSettings::Deserialize(pugi::xml_node element) {
    SlotSettings slot(LevelXml::ReadInt2(element, "position"));
    for (pugi::xml_node c : element.children("c"))
        slot.content.push_back(SlotContent::Deserialize(c));
    return slot;
}

} // namespace Tessal::GameCore

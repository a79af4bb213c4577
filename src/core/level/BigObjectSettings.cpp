/*
 * Stores a big object in XML and restores it, leaving the content to SlotContent; both directions
 * must use the same attribute and element names.
 */
#include "core/level/BigObjectSettings.h"

#include "core/level/LevelXml.h"

namespace Tessal::GameCore {

void BigObjectSettings::Serialize(pugi::xml_node into) const {
    LevelXml::WriteInt2(into, "position", position);
    content.Serialize(into.append_child("c"));
}

BigObjectSettings BigObjectSettings::Deserialize(pugi::xml_node element) {
    BigObjectSettings big;
    big.position = LevelXml::ReadInt2(element, "position");
    big.content = SlotContent::Deserialize(LevelXml::RequireChild(element, "c"));
    return big;
}

} // namespace Tessal::GameCore

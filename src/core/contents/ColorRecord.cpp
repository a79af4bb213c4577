/*
 * Moves a colour between a level record's "color" parameter and an integer attribute of the saved
 * element.
 */
#include "core/contents/ColorRecord.h"

#include "core/level/SlotContent.h"

namespace Tessal::GameCore::ColorRecord {

ItemColor Of(const SlotContent& info) {
    const LevelParameter* p = info.Find("color");
    return p ? p->ItemColor : ItemColor::Unknown;
}

void Save(pugi::xml_node element, ItemColor color) {
    element.append_attribute("color") = static_cast<int>(color);
}

void Load(pugi::xml_node element, SlotContent& info) {
    // A missing attribute reads as 100; a number that FromInt refuses becomes Unknown.
    info.Item("color").ItemColor =
        ItemColorUtils::FromInt(element.attribute("color").as_int(100)).value_or(ItemColor::Unknown);
}

} // namespace Tessal::GameCore::ColorRecord

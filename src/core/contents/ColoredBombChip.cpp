#include "core/contents/ColoredBombChip.h"

#include "core/contents/BombTools.h"
#include "core/level/SlotContent.h"

#include "engine/Engine.h"

namespace Tessal::GameCore {

void ColoredBombChip::Explode() {
    BombTools::ExplodeInSlot(*this);
}

void ColoredBombChip::OnSetup(Slot& /*slot*/) {
    if (!ItemColorUtils::IsPhysicalColor(_color)) _color = BombTools::RandomLevelColor(engine().random());
    Repaint(*this, _color);
}

void ColoredBombChip::OnSetupByContentInfo(Slot& /*slot*/, const SlotContent& info) {
    const LevelParameter* p = info.Find("color");
    Repaint(*this, p ? p->ItemColor : ItemColor::Unknown);
}

void ColoredBombChip::Serialize(pugi::xml_node element) const {
    element.append_attribute("color") = static_cast<int>(_color);
}

void ColoredBombChip::Deserialize(pugi::xml_node element, SlotContent& info) {
    info.Item("color").ItemColor =
        ItemColorUtils::FromInt(element.attribute("color").as_int(100)).value_or(ItemColor::Unknown);
}

} // namespace Tessal::GameCore

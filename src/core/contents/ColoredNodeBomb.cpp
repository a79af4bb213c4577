#include "core/contents/ColoredNodeBomb.h"

#include "core/contents/BombTools.h"
#include "core/level/SlotContent.h"

#include "engine/Engine.h"

namespace Tessal::GameCore {

void ColoredNodeBomb::OnSetup(Slot& /*slot*/) {
    if (!ItemColorUtils::IsPhysicalColor(color_)) color_ = BombTools::RandomLevelColor(engine().random());
    Repaint(*this, color_);
}

void ColoredNodeBomb::OnSetupByContentInfo(Slot& /*slot*/, const SlotContent& info) {
    const LevelParameter* p = info.Find("color");
    Repaint(*this, p ? p->ItemColor : ItemColor::Unknown);
}

void ColoredNodeBomb::Serialize(pugi::xml_node element) const {
    element.append_attribute("color") = static_cast<int>(color_);
}

void ColoredNodeBomb::Deserialize(pugi::xml_node element, SlotContent& info) {
    info.Item("color").ItemColor =
        ItemColorUtils::FromInt(element.attribute("color").as_int(100)).value_or(ItemColor::Unknown);
}

} // namespace Tessal::GameCore

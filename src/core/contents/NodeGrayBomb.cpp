#include "core/contents/NodeGrayBomb.h"

#include "core/content/ContentParts.h"
#include "core/contents/BombTools.h"
#include "core/level/SlotContent.h"

#include "engine/Engine.h"

namespace Tessal::GameCore {

void NodeGrayBomb::OnSetup(Slot& /*slot*/) {
    if (!ItemColorUtils::IsPhysicalColor(chosen_)) chosen_ = BombTools::RandomLevelColor(engine().random());
    RepaintSprites(gameObject(), chosen_);
}

void NodeGrayBomb::OnSetupByContentInfo(Slot& /*slot*/, const SlotContent& info) {
    const LevelParameter* p = info.Find("color");
    chosen_ = p ? p->ItemColor : ItemColor::Unknown;
    RepaintSprites(gameObject(), chosen_);
}

void NodeGrayBomb::Serialize(pugi::xml_node element) const {
    element.append_attribute("color") = static_cast<int>(chosen_);
}

void NodeGrayBomb::Deserialize(pugi::xml_node element, SlotContent& info) {
    info.Item("color").ItemColor =
        ItemColorUtils::FromInt(element.attribute("color").as_int(100)).value_or(ItemColor::Unknown);
}

} // namespace Tessal::GameCore

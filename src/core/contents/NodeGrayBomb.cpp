/*
 * Gives the bomb its hidden colour, repaints its sprites with it and carries it through save and
 * load. Setup from level data takes the recorded colour as it stands, while plain setup makes sure
 * that there is a physical one.
 */
#include "core/contents/NodeGrayBomb.h"

#include "core/content/ContentParts.h"
#include "core/contents/BombTools.h"
#include "core/contents/ColorRecord.h"
#include "core/level/SlotContent.h"

#include "engine/Engine.h"

namespace Tessal::GameCore {

void NodeGrayBomb::OnSetup(Slot& /*slot*/) {
    // A physical colour set before setup is kept.
    if (!ItemColorUtils::IsPhysicalColor(chosen_)) chosen_ = BombTools::RandomLevelColor(engine().random());
    RepaintSprites(gameObject(), chosen_);
}

void NodeGrayBomb::OnSetupByContentInfo(Slot& /*slot*/, const SlotContent& info) {
    chosen_ = ColorRecord::Of(info);
    RepaintSprites(gameObject(), chosen_);
}

void NodeGrayBomb::Serialize(pugi::xml_node element) const {
    ColorRecord::Save(element, chosen_);
}

void NodeGrayBomb::Deserialize(pugi::xml_node element, SlotContent& info) {
    ColorRecord::Load(element, info);
}

} // namespace Tessal::GameCore

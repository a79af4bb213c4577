/*
 * Settles the colour a node bomb strikes, from a level record or by a random draw, and carries it
 * through saves.
 */
#include "core/contents/ColoredNodeBomb.h"

#include "core/contents/BombTools.h"
#include "core/contents/ColorRecord.h"
#include "core/level/SlotContent.h"

#include "engine/Engine.h"

namespace Tessal::GameCore {

void ColoredNodeBomb::OnSetup(Slot& /*slot*/) {
    // Drawing only when the present colour is not physical keeps a colour that was given earlier.
    if (!ItemColorUtils::IsPhysicalColor(color_)) color_ = BombTools::RandomLevelColor(engine().random());
    Repaint(*this, color_);
}

void ColoredNodeBomb::OnSetupByContentInfo(Slot& /*slot*/, const SlotContent& info) {
    Repaint(*this, ColorRecord::Of(info));
}

void ColoredNodeBomb::Serialize(pugi::xml_node element) const {
    ColorRecord::Save(element, color_);
}

void ColoredNodeBomb::Deserialize(pugi::xml_node element, SlotContent& info) {
    ColorRecord::Load(element, info);
}

} // namespace Tessal::GameCore

/*
 * Gives coloured bomb chips their colour, their saved form and their detonation, leaving the work
 * to BombTools and ColorRecord.
 */
#include "core/contents/ColoredBombChip.h"

#include "core/contents/BombTools.h"
#include "core/contents/ColorRecord.h"
#include "core/level/SlotContent.h"

#include "engine/Engine.h"

namespace Tessal::GameCore {

void ColoredBombChip::Explode() {
    BombTools::ExplodeInSlot(*this);
}

void ColoredBombChip::OnSetup(Slot& /*slot*/) {
    // A physical colour set before setup is kept; anything else is replaced by a random one of the
    // level's colours.
    if (!ItemColorUtils::IsPhysicalColor(_color)) _color = BombTools::RandomLevelColor(engine().random());
    Repaint(*this, _color);
}

void ColoredBombChip::OnSetupByContentInfo(Slot& /*slot*/, const SlotContent& info) {
    Repaint(*this, ColorRecord::Of(info));
}

void ColoredBombChip::Serialize(pugi::xml_node element) const {
    ColorRecord::Save(element, _color);
}

void ColoredBombChip::Deserialize(pugi::xml_node element, SlotContent& info) {
    ColorRecord::Load(element, info);
}

} // namespace Tessal::GameCore

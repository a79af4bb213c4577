/*
 * Gives a coloured chip its colour, its extra score and its XML form. The colour is random when
 * the chip is set up without a record and comes from the record otherwise.
 */
#include "core/contents/LifeBuoyChip.h"

#include "core/contents/BombTools.h"
#include "core/contents/ColorRecord.h"
#include "core/contents/FloodGoal.h"
#include "core/contents/ObstacleTools.h"
#include "core/field/FieldHooks.h"
#include "core/level/ILevelGoal.h"

#include "engine/Engine.h"

namespace Tessal::GameCore {

engine::Routine LifeBuoyChip::Destroying() {
    // The point is added before the wait, so it does not depend on the clip reaching its end.
    AddSessionScore(1);
    co_await ObstacleTools::PlayAndWait(*this, "Destroying");
}

bool LifeBuoyChip::IsCompatibleWithGoal(const ILevelGoal& goal) const {
    return dynamic_cast<const FloodGoal*>(&goal) != nullptr;
}

void LifeBuoyChip::OnSetup(Slot& /*slot*/) {
    Repaint(*this, BombTools::RandomLevelColor(engine().random()));
}

void LifeBuoyChip::OnSetupByContentInfo(Slot& /*slot*/, const SlotContent& info) {
    Repaint(*this, ColorRecord::Of(info));
}

void LifeBuoyChip::Serialize(pugi::xml_node element) const {
    ColorRecord::Save(element, _color);
}

void LifeBuoyChip::Deserialize(pugi::xml_node element, SlotContent& info) {
    ColorRecord::Load(element, info);
}

} // namespace Tessal::GameCore

#pragma once

#include "core/content/IDefault.h"
#include "core/field/IChipPhysic.h"

namespace Tessal::GameCore {

// Chips follow their slot's falling map: one of the free targets, chosen at random when a slot
// falls several ways.
class StraightChipPhysic : public IChipPhysic, public IDefault {
public:
    engine::Ref<Slot> GetFallingSlot(Slot& currentSlot) override;
};

} // namespace Tessal::GameCore

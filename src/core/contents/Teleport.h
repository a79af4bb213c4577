#pragma once

#include "core/base/int2.h"
#include "core/content/INeedToBeSetup.h"
#include "core/content/ISlotModifier.h"

#include "engine/GameObject.h"
#include "engine/Ref.h"

namespace Tessal::GameCore {

class IChip;

// A gate under a slot: while the field falls, a chip resting on it is carried to the gate's target
// slot when that one is free, one chip every `delay` seconds.
class Teleport : public ISlotModifier, public INeedToBeSetup {
public:
    // The pictures of the gate's way in (here) and way out (moved into the target slot).
    engine::Ref<engine::GameObject> enter;
    engine::Ref<engine::GameObject> exit;
    engine::Ref<Slot> target;
    int2 target_postion;
    double lastTime = -10;
    double delay = 0.15;

    void Configure(const PrototypeData& data) override;
    void Initialize() override;
    void OnKill() override;
    void Update() override;

    void OnSetup(Slot&) override {}
    void OnSetupByContentInfo(Slot& slot, const SlotContent& info) override;

    // Moves the chip into `target` at once, when the chip is in play and the target can take it.
    static void TeleportChip(IChip& chip, Slot& target);

    void Serialize(pugi::xml_node element) const override;
    void Deserialize(pugi::xml_node element, SlotContent& info) override;
};

} // namespace Tessal::GameCore

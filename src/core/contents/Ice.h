#pragma once

#include "core/content/IBlock.h"
#include "core/content/IDestroyable.h"
#include "core/content/INeedToBeSetup.h"
#include "core/contents/AdjacentDamage.h"
#include "core/contents/SharedSlotRenderer.h"

#include <string>

namespace Tessal::GameCore {

// A block of ice over a chip: the chip cannot move or match until one hit, or one match beside it,
// breaks the ice. All ice is drawn by one shared picture.
class Ice : public IBlock, public IDestroyable, public INeedToBeSetup {
public:
    // The prototype of the shared picture.
    std::string slotRenderer;
    static inline engine::Ref<SharedSlotRenderer> renderer;
    // Some ice broke since the ice reaction last looked (it then does not spread).
    static inline bool crushed = false;

    void Configure(const PrototypeData& data) override;
    void Initialize() override;
    void OnKill() override;

    bool CanItContainChip() const override { return true; }
    int destroyReward() const override { return 1; }
    engine::Routine Destroying() override;

    void OnSetup(Slot& slot) override;
    void OnSetupByContentInfo(Slot& slot, const SlotContent& info) override;

    void EmitRenderer();
    void Rebuild();

    void Serialize(pugi::xml_node) const override {}
    void Deserialize(pugi::xml_node, SlotContent&) override {}

private:
    engine::Routine Creating();

    AdjacentDamage damage_;
};

} // namespace Tessal::GameCore

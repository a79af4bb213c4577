#pragma once

#include "core/content/IBlock.h"
#include "core/content/INeedToBeSetup.h"
#include "core/contents/SharedSlotRenderer.h"

#include <string>

namespace Tessal::GameCore {

// A block that nothing breaks and that holds no chip; drawn by one shared picture.
class UndeadBlocker : public IBlock, public INeedToBeSetup {
public:
    std::string slotRenderer;
    static inline engine::Ref<SharedSlotRenderer> renderer;

    void Configure(const PrototypeData& data) override;

    bool CanItContainChip() const override { return false; }

    void OnSetup(Slot&) override {}
    void OnSetupByContentInfo(Slot& slot, const SlotContent& info) override;

    void Serialize(pugi::xml_node) const override {}
    void Deserialize(pugi::xml_node, SlotContent&) override {}
};

} // namespace Tessal::GameCore

#pragma once

#include "core/content/INeedToBeSetup.h"
#include "core/content/ISlotModifier.h"
#include "core/contents/SharedSlotRenderer.h"

#include <string>
#include <vector>

namespace Tessal::GameCore {

// Water in a slot: it never changes, and the water reaction sinks the chips that stand in it.
class Water : public ISlotModifier, public INeedToBeSetup {
public:
    std::string slotRenderer;
    // The effect the water reaction plays over each water it sinks a chip in.
    std::string waveEffect;
    static inline engine::Ref<SharedSlotRenderer> renderer;

    void Configure(const PrototypeData& data) override;

    std::vector<std::string> GetAnimationNames() const override { return {"Drop"}; }
    std::vector<std::string> GetSoundNames() const override { return {"Drop"}; }

    void OnSetup(Slot&) override {}
    void OnSetupByContentInfo(Slot& slot, const SlotContent& info) override;

    void Serialize(pugi::xml_node) const override {}
    void Deserialize(pugi::xml_node, SlotContent&) override {}
};

} // namespace Tessal::GameCore

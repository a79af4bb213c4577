#pragma once

#include "core/content/IDestroyable.h"
#include "core/content/ILayered.h"
#include "core/content/INeedToBeSetup.h"
#include "core/content/ISlotModifier.h"
#include "core/contents/IGoalExclusive.h"

#include "engine/Ref.h"
#include "engine/render/SpriteRenderer.h"

#include <string>
#include <vector>

namespace Tessal::GameCore {

// A pane of up to three layers under the chip: every hit on its slot takes one away.
class Glass : public ISlotModifier,
              public ILayered,
              public IDestroyable,
              public IGoalExclusive,
              public INeedToBeSetup {
public:
    static constexpr const char* glass_layer_parameter = "Glass_level";

    // Pictures by layer - 1: the pane under the chip and the glare over it.
    std::vector<std::string> sprites;
    std::vector<std::string> glasses;
    engine::Ref<engine::SpriteRenderer> renderer;
    engine::Ref<engine::SpriteRenderer> glass;
    int layerValue = 1;

    void Configure(const PrototypeData& data) override;
    void Initialize() override;

    int GetLayerCount() const override { return 3; }
    int layer() const override { return layerValue; }
    void SetLayer(int value) override { layerValue = value; }
    void OnChangeLayer(int layer) override;
    int destroyLayerReward() const override { return 0; }
    int destroyReward() const override { return 3; }
    engine::Routine Destroying() override;

    // A collection goal of this very glass.
    bool IsCompatibleWithGoal(const ILevelGoal& goal) const override;

    void OnSetup(Slot&) override {}
    void OnSetupByContentInfo(Slot& slot, const SlotContent& info) override;

    void Serialize(pugi::xml_node element) const override;
    void Deserialize(pugi::xml_node element, SlotContent& info) override;

    // The layers the pictures can show.
    int pictureCount() const;

private:
    void ShowLayer(int layer);
};

} // namespace Tessal::GameCore

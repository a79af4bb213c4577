#pragma once

#include "core/content/IBlock.h"
#include "core/content/IDestroyable.h"
#include "core/content/ILayered.h"
#include "core/content/INeedToBeSetup.h"
#include "core/contents/AdjacentDamage.h"

#include "engine/GameObject.h"
#include "engine/Ref.h"

#include <vector>

namespace Tessal::GameCore {

// A block of stacked layers that holds no chip: each hit, or match beside it, takes off the top one.
class Sandwich : public IBlock, public ILayered, public IDestroyable, public INeedToBeSetup {
public:
    // One child object per layer, the bottom one first (the children named "Layer...").
    std::vector<engine::Ref<engine::GameObject>> layerObjects;
    int layerValue = 1;

    void Initialize() override;
    void OnKill() override;

    bool CanItContainChip() const override { return false; }
    int GetLayerCount() const override { return static_cast<int>(layerObjects.size()); }
    int layer() const override { return layerValue; }
    void SetLayer(int value) override { layerValue = value; }
    void OnChangeLayer(int layer) override;
    int destroyLayerReward() const override { return 1; }
    int destroyReward() const override { return 3; }
    engine::Routine Destroying() override;

    void OnSetup(Slot&) override {}
    void OnSetupByContentInfo(Slot& slot, const SlotContent& info) override;

    void Serialize(pugi::xml_node element) const override;
    void Deserialize(pugi::xml_node element, SlotContent& info) override;

    // The layer objects that still exist.
    int shownLayers() const;

private:
    // Removes the layer objects from the last down to index `keep`, `withEffects` letting each go
    // with its effect.
    void DropLayersFrom(int keep, bool withEffects);

    AdjacentDamage damage_;
};

} // namespace Tessal::GameCore

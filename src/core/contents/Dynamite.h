#pragma once

#include "core/base/int2.h"
#include "core/content/IChip.h"
#include "core/content/IColored.h"
#include "core/content/IDestroyable.h"
#include "core/content/IGeneratedWithProbability.h"
#include "core/content/ILayered.h"
#include "core/content/INeedToBeSetup.h"
#include "core/contents/DigitCounter.h"

#include "engine/GameObject.h"
#include "engine/Ref.h"

#include <string>

namespace Tessal::GameCore {

// A coloured chip that counts down, once a move, and blows up at zero; any hit defuses it at once.
// Its count is its layer, shown over it; the warning shows for the last three.
class Dynamite : public IChip,
                 public IColored,
                 public ILayered,
                 public IDestroyable,
                 public IGeneratedWithProbability,
                 public INeedToBeSetup {
public:
    static constexpr int kWarningBelow = 4;
    static constexpr float kPushRadius = 10;
    static constexpr float kPushForce = 60;

    std::string explosionEffect;
    // The count of a dynamite made during play is drawn from here, both ends included.
    int2 randomLayerRange{5, 10};
    engine::Ref<engine::GameObject> warningObject;
    DigitCounter counter;
    ItemColor colorValue = ItemColor::Unknown;
    int layerValue = 1;

    void Configure(const PrototypeData& data) override;
    void Initialize() override;

    ItemColor color() const override { return colorValue; }
    void SetColor(ItemColor value) override { colorValue = value; }

    int GetLayerCount() const override { return 99; }
    int layer() const override { return layerValue; }
    void SetLayer(int value) override { layerValue = value; }
    void OnChangeLayer(int layer) override;
    int destroyLayerReward() const override { return 0; }
    int destroyReward() const override { return 1; }

    // Whatever its count, one hit destroys it.
    int Hit(const HitContext& hitContext) override;
    engine::Routine Destroying() override;
    std::vector<std::string> GetAnimationNames() const override;

    void OnSetup(Slot& slot) override;
    void OnSetupByContentInfo(Slot& slot, const SlotContent& info) override;

    // The count ran out: the blast's look and push (the level is lost by the reaction).
    void Explosion();

    void Serialize(pugi::xml_node element) const override;
    void Deserialize(pugi::xml_node element, SlotContent& info) override;
};

} // namespace Tessal::GameCore

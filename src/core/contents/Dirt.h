#pragma once

#include "core/content/IDestroyable.h"
#include "core/content/ILayered.h"
#include "core/content/INeedToBeSetup.h"
#include "core/content/ISlotModifier.h"
#include "core/contents/SharedSlotRenderer.h"

#include "engine/Signal.h"

#include <map>
#include <string>

namespace Tessal::GameCore {

class HitContext;

// Up to three layers of dirt under a chip. Hits alone do not clean it: a match or blast that also
// reaches cleaner ground (no dirt, or fewer layers) takes one layer off.
class Dirt : public ISlotModifier, public ILayered, public IDestroyable, public INeedToBeSetup {
public:
    std::string slotRenderer;
    // Cleanings granted and not yet made.
    int clean = 0;
    int layerValue = 1;
    // One shared picture per layer number 1 to 3, over the dirt with at least that many layers.
    static inline std::map<int, engine::Ref<SharedSlotRenderer>> renderers;
    // How far each layer's picture is raised above the one below, in world units.
    static constexpr float kLayerLift = 0.02f;

    void Configure(const PrototypeData& data) override;
    void Initialize() override;
    void OnKill() override;

    int GetLayerCount() const override { return 3; }
    int layer() const override { return layerValue; }
    void SetLayer(int value) override { layerValue = value; }
    void OnChangeLayer(int layer) override;
    int destroyLayerReward() const override { return 0; }
    int destroyReward() const override { return 3; }
    int Hit(const HitContext& context) override;
    engine::Routine Destroying() override;

    void OnHitSolution(const HitContext& context);

    void OnSetup(Slot& slot) override;
    void OnSetupByContentInfo(Slot& slot, const SlotContent& info) override;

    void EmitRenderer();
    void Rebuild();

    void Serialize(pugi::xml_node element) const override;
    void Deserialize(pugi::xml_node element, SlotContent& info) override;

private:
    engine::Routine Creating(bool rebuild);
    // Whether `group` reaches ground cleaner than this dirt.
    bool ReachesCleanerGround(const HitContext& context) const;

    engine::Signal<const HitContext&>::Id solution_ = 0;
};

} // namespace Tessal::GameCore

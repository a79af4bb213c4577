#pragma once

#include "core/content/HitContext.h"
#include "core/content/IBomb.h"
#include "core/content/IChip.h"
#include "core/content/IMixable.h"

#include <string>
#include <vector>

namespace Tessal::GameCore {

// The colour bomb: strikes fly from it to every slot of one colour (every destroyable content when
// mixed with another colour bomb); mixed with a bomb, each strike turns its target into that bomb.
class NodeBomb : public IChip, public IBomb, public IMixable {
public:
    int mixingPriority = 0;
    // The strike prototype.
    engine::Ref<ILiveContent> rocketEffect;
    ItemColor targetColor = ItemColor::Unknown;

    void Configure(const PrototypeData& data) override;
    void Initialize() override;

    int destroyReward() const override { return 5; }
    void Explode() override;
    engine::Routine Destroying() override;

    int GetMixingLogicPriority() const override { return mixingPriority; }
    engine::Routine Mixing(engine::Ref<IChip> secondChip) override;
    virtual std::vector<engine::Ref<Slot>> GetTargets(const engine::Ref<IChip>& secondChip) const;

    // Turns a plain chip in `slot` into a copy of `reference` and detonates it `delay` seconds
    // later (one frame for 0); any other content is just hit.
    static engine::Routine EmitBomb(engine::Ref<Slot> slot, engine::Ref<ILiveContent> bombReference,
                                    ItemColor color, HitContext context, double delay = 0.3);

    void Serialize(pugi::xml_node) const override {}
    void Deserialize(pugi::xml_node, SlotContent&) override {}

protected:
    // The bomb's own colour when it has one; Unknown for the plain colour bomb.
    virtual ItemColor OwnTargetColor() const { return ItemColor::Unknown; }

private:
    std::string rocketEffectName_;
};

} // namespace Tessal::GameCore

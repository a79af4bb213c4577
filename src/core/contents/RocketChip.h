#pragma once

#include "core/content/IMixable.h"
#include "core/contents/ColoredBombChip.h"

#include <string>
#include <utility>
#include <vector>

namespace Tessal::GameCore {

// A homing rocket: it flies to the slot that helps the level's goals most (a random one among
// equals) and hits it; mixed, it sends strikes instead.
class RocketChip : public ColoredBombChip, public IMixable {
public:
    using Targets = std::vector<std::pair<engine::Ref<Slot>, int>>;

    // Slots some rocket is flying to; emptied at each reaction pass.
    static inline std::vector<engine::Ref<Slot>> stack;

    int mixingPriority = 0;
    engine::Ref<ILiveContent> reachedTheTargetEffect;
    engine::Ref<ILiveContent> mixingNodeEffect;

    void Configure(const PrototypeData& data) override;
    void Initialize() override;

    engine::Routine Destroying() override;
    int GetMixingLogicPriority() const override { return mixingPriority; }
    engine::Routine Mixing(engine::Ref<IChip> secondChip) override;

    // Every eligible slot with its value, in the field's slot order. `any`: bombs too.
    Targets FindTargets(bool any) const;
    // Like the colour bomb's, with one frame in place of the wait; then it frees the slot.
    static engine::Routine EmitBomb(engine::Ref<Slot> slot, engine::Ref<ILiveContent> bombReference,
                                    ItemColor color, HitContext context);
    static void Release(const engine::Ref<Slot>& slot);

private:
    // Removes and returns the entry of greatest value (the first among equals); none when empty.
    static engine::Ref<Slot> TakeBest(Targets& targets);
    void Shuffle(Targets& targets);
    void FlyAbove();
    engine::Routine Flight(engine::Ref<Slot> target);

    std::string reachedEffectName_;
    std::string mixingEffectName_;
};

} // namespace Tessal::GameCore

#pragma once

#include "core/content/IMixable.h"
#include "core/contents/StoneChip.h"

#include "engine/Ref.h"

#include <string>

namespace Tessal::GameCore {

// A stone of lava: broken like a stone, it creeps onto a neighbour after a move in which none was
// broken; leading a mix it burns its neighbours and sends lava onto 3 to 8 chips of the board.
class LavaChip : public StoneChip, public IMixable {
public:
    static constexpr float kPushRadius = 5;
    static constexpr float kPushForce = 60;
    static constexpr int kFewestTargets = 3;
    static constexpr int kMostTargets = 8;

    // Some lava was broken since the lava reaction last looked (it then does not spread).
    static inline bool crushed = false;

    // The strike that carries lava to a chip in a mix.
    engine::Ref<ILiveContent> rocketEffect;

    void Configure(const PrototypeData& data) override;
    void Initialize() override;
    void OnEndDestroying() override;

    int GetMixingLogicPriority() const override { return 10; }
    engine::Routine Mixing(engine::Ref<IChip> secondChip) override;

private:
    std::string rocketEffectName_;
};

} // namespace Tessal::GameCore

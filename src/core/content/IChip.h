#pragma once

#include "core/content/ISlotContent.h"

#include "engine/Math.h"
#include "engine/Signal.h"

#include <vector>

namespace Tessal::GameCore {

// A movable piece: falls, swaps, is matched.
class IChip : public ISlotContent {
public:
    // Chips that are busy elsewhere (kept for the kinds that use it).
    static inline std::vector<engine::Ref<IChip>> busyList;

    static constexpr float offsetThreshold = 1.0f;
    static constexpr float maxImpuls = 6.0f;
    static constexpr float minImpuls = 0.5f;

    bool move = false;
    float velocity = 0;
    bool falling = false;
    engine::Vec3 impuls;
    bool toLand = true;

    void Initialize() override;
    virtual void OnLand();

    void AddImpuls(engine::Vec3 force) { impuls += force; }
    // Flashes until the player's next successful swap.
    void Flashing();
    void StopFlashing();
    // Takes the chip out of its slot, if it is in one.
    void ParentRemove();

    // Pushes every chip within `radius` of `center` away from it, the nearer the stronger.
    static void Explode(engine::Vec3 center, float radius, float force);
};

} // namespace Tessal::GameCore

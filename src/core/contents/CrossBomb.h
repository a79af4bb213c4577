#pragma once

#include "core/base/int2.h"
#include "core/contents/ColoredBombChip.h"
#include "core/contents/LineDirections.h"

#include <vector>

namespace Tessal::GameCore {

// A coloured line bomb: its prototype's flags choose the directions, `offset` widens each line.
class CrossBomb : public ColoredBombChip {
public:
    LineDirections directions;
    // Set by the bomb's animation while the blast must wait for it.
    bool animating = false;

    void Configure(const PrototypeData& data) override;
    engine::Routine Destroying() override;
    // Points the beam along the first direction and copies it for every further one.
    void OnCreateDestroyingEffect(ILiveContent& effect) override;
    std::vector<Side> Sides() const { return directions.Sides(); }

    static void Hit(int2 coord, int offset, Side offsetSide, std::vector<int2>& hitted,
                    const HitContext& context);
};

} // namespace Tessal::GameCore

#pragma once

#include "core/base/ItemColor.h"
#include "core/base/int2.h"
#include "core/contents/IChipMix.h"
#include "core/contents/LineDirections.h"

namespace Tessal::GameCore {

// Two line bombs (or a line bomb and a bomb) as one line blast from the second chip's slot, with
// the mix's own directions and width.
class CrossExplosionMix : public IChipMix {
public:
    LineDirections directions;
    int2 position;
    ItemColor color = ItemColor::Unknown;

    void Configure(const PrototypeData& data) override;
    void Prepare(IChip& firstChip, IChip& secondChip) override;
    engine::Routine Destroying() override;
    void OnCreateDestroyingEffect(ILiveContent& effect) override;
};

} // namespace Tessal::GameCore

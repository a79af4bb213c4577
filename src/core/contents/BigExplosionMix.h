#pragma once

#include "core/base/ItemColor.h"
#include "core/base/int2.h"
#include "core/contents/IChipMix.h"

namespace Tessal::GameCore {

// Two bombs as one big blast: the 5 x 5 square around the second chip, in two rings.
class BigExplosionMix : public IChipMix {
public:
    int2 position;
    ItemColor color = ItemColor::Unknown;
    int score = 0;

    void Prepare(IChip& firstChip, IChip& secondChip) override;
    engine::Routine Destroying() override;
};

} // namespace Tessal::GameCore

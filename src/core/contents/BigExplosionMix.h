#pragma once

#include "core/ItemColor.h"
#include "core/contents/IChipMix.h"
#include "core/int2.h"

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

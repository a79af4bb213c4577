#pragma once

#include "core/content/ISlotContent.h"

namespace Tessal::GameCore {

// A static obstacle that occupies its slot and takes the slot's hits.
class IBlock : public ISlotContent {
public:
    // Whether a chip may lie in the slot together with the block.
    virtual bool CanItContainChip() const = 0;
};

} // namespace Tessal::GameCore

#pragma once

#include "engine/Ref.h"
#include "engine/Routine.h"

namespace Tessal::GameCore {

class IChip;

// A special chip that leads a mix when swapped with another; the higher priority leads.
class IMixable {
public:
    virtual ~IMixable() = default;
    virtual int GetMixingLogicPriority() const = 0;
    // `secondChip` may be empty (a colour bomb destroyed on its own).
    virtual engine::Routine Mixing(engine::Ref<IChip> secondChip) = 0;
};

} // namespace Tessal::GameCore

#pragma once

#include "engine/Routine.h"

namespace Tessal::GameCore {

// Content a hit can destroy. Its `destroying` flag is the one every slot content has.
class IDestroyable {
public:
    virtual ~IDestroyable() = default;
    // The kind's own part of the destruction (its animation, its explosion); run to its end.
    virtual engine::Routine Destroying() = 0;
    virtual int destroyReward() const = 0;
};

} // namespace Tessal::GameCore

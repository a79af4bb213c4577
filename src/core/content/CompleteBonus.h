#pragma once

#include "core/content/ILiveContent.h"
#include "engine/Routine.h"

namespace Tessal::GameCore {

// The bonus a level plays once all its goals are reached; emitted on first use from the level's
// bonus prototype. The kinds (bombs, autoplay) implement both operations.
class CompleteBonus : public ILiveContent {
public:
    virtual bool IsComplete() = 0;
    virtual engine::Routine Logic() = 0;
};

} // namespace Tessal::GameCore

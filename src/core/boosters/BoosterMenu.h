#pragma once

#include "engine/Behaviour.h"

namespace Tessal::GameCore {

// The kit's start of a level with boosters chosen beforehand: it marks the running session's
// booster as chosen.
class BoosterMenu : public engine::Behaviour {
public:
    // Nothing without a running session.
    void StartLevel();
};

} // namespace Tessal::GameCore

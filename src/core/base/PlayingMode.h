#pragma once

#include <cstdint>

namespace Tessal::GameCore {

enum class PlayingMode : int32_t {
    NA = 0,
    Wait = 1,
    Matching = 2,
    Gravity = 3,
    Reaction = 4,
    TargetChecking = 5,
    Shuffle = 6,
    ResourceChecking = 7,
    Bonus = 8,
    YouWin = 9,
    YouLose = 10,
    Booster = 11
};

} // namespace Tessal::GameCore

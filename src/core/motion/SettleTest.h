#pragma once

#include "engine/Routine.h"

namespace engine {
struct Time;
}

namespace Tessal::GameCore {

// The field is still: no generator waits over an empty slot (a slot with neither chip nor block)
// and no chip is moving. Extended generators do not count: they fill at their own pace.
bool IsFieldStill();

// How long the field must stay still, without a break, before gravity is over.
inline constexpr double kStillFieldSeconds = 0.1;

// Waits one frame, then until IsFieldStill() has held for more than kStillFieldSeconds of game
// time in a row; any frame where it fails starts the count again.
engine::Routine WaitForStillField(const engine::Time& time);

} // namespace Tessal::GameCore

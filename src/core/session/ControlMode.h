#pragma once

#include <cstdint>

namespace Tessal::GameCore {

// Where the player's touches go: to the rule, to a slot callback (a booster picking a slot), or
// nowhere (the bot plays).
enum class ControlMode : int32_t { Regular = 0, Click = 1, Autopilot = 2 };

} // namespace Tessal::GameCore

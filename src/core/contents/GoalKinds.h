#pragma once

namespace Tessal::GameCore {

// The level goals, their counters' fly-in effect.
void RegisterGoalKinds();

} // namespace Tessal::GameCore

#pragma once

namespace Tessal::GameCore {

// The obstacles and special pieces of the board: layered blocks, modifiers and chips of their own.
void RegisterObstacleKinds();

} // namespace Tessal::GameCore

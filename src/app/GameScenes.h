#pragma once

#include "engine/Engine.h"

namespace Quorvin {

// The art behind every screen of the game.
inline constexpr const char* kBackdropArt = "background";

// Registers the loading scene and the game scene with their builders, and the backdrop behind them.
void RegisterGameScenes(engine::Engine& engine);

// Builds the loading scene's objects: its canvas, the loading behaviour and the inactive objects it
// activates one by one (the application root among them).
void BuildLoadingScene(engine::Engine& engine);
void BuildGameScene(engine::Engine& engine);

} // namespace Quorvin

#pragma once

#include <cstdint>

namespace engine {
class Engine;
class GameObject;
} // namespace engine

namespace Quorvin {

// Coins gathered from `from` towards the coin counters: with a coin counter on screen the coins fly
// in to it and it counts up; without one the counters redraw and the collection sound plays.
void playCoinCollection(engine::Engine& engine, const engine::GameObject* from, int64_t amount);

} // namespace Quorvin

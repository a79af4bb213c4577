#pragma once

#include <cstdint>

namespace engine {
class Engine;
class GameObject;
} // namespace engine

namespace Quorvin {

// Coins gathered from `from` towards the coin counters: the counters show the new balance and the
// collection sound plays. Seam: the coins flying in to the counter come with the cash-out's coin
// counter (UIDirectorCoin); until then only the sound and the redraw.
void playCoinCollection(engine::Engine& engine, const engine::GameObject* from, int64_t amount);

} // namespace Quorvin

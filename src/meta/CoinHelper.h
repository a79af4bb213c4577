#pragma once

#include "engine/prefs/PrefStore.h"

#include <cstdint>

namespace Quorvin {

// When a coin change must be on disk. Outside a level every change is flushed at once, so a crash
// never loses a purchase or a reward; the level's own score coins wait for the level's coin counter
// to flush at the level's end, pause or quit, which bounds a crash's loss to that level's coins.
enum class CoinFlush { Now, WithLevel };

// The coin balance: one 64-bit value in the secure store under "Coins", kept in memory after
// initCoins. The balance never goes below zero and never wraps.
class CoinHelper {
public:
    static constexpr const char* KEY_COINS = "Coins";

    static inline int64_t coins = 0;

    // Loads the balance; a negative stored value (never written by this code) reads as 0.
    static void initCoins(const engine::PrefStore& secure);
    // Adds `delta` (negative to spend) and writes the new balance. A spend beyond the balance is
    // refused and changes nothing (false); an addition past the largest balance stops there.
    static bool update(engine::PrefStore& secure, int64_t delta, CoinFlush flush = CoinFlush::Now);
    // Sets the balance (negative values become 0), written and flushed at once.
    static void setCoins(engine::PrefStore& secure, int64_t value);
};

} // namespace Quorvin

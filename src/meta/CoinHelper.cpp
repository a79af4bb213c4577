/*
 * Keeps the coin balance in memory and writes it to the secure store when update or setCoins
 * changes it, flushing at once unless the caller leaves that to the level. initCoins must run
 * before update, which works from the in-memory value and would otherwise overwrite the stored
 * one.
 */
#include "meta/CoinHelper.h"

#include "engine/Log.h"

#include <limits>

namespace Quorvin {

namespace {
void writeCoins(engine::PrefStore& secure, CoinFlush flush) {
    secure.SetLong(CoinHelper::KEY_COINS, CoinHelper::coins);
    if (flush == CoinFlush::Now) secure.Save();
}
} // namespace

void CoinHelper::initCoins(const engine::PrefStore& secure) {
    coins = secure.GetLong(KEY_COINS, 0);
    if (coins < 0) {
        engine::Log::Warning("stored coin balance is negative; reading it as 0");
        coins = 0;
    }
}

bool CoinHelper::update(engine::PrefStore& secure, int64_t delta, CoinFlush flush) {
    if (delta == 0) return true;
    if (delta < 0) {
        // coins is never negative, so -coins cannot overflow.
        if (delta < -coins) {
            engine::Log::Info("a coin spend beyond the balance was refused");
            return false;
        }
        coins += delta;
    } else {
        // Comparing with the room left keeps the sum from overflowing: at 5 below the maximum,
        // adding 10 stops at the maximum.
        const int64_t room = std::numeric_limits<int64_t>::max() - coins;
        coins = delta > room ? std::numeric_limits<int64_t>::max() : coins + delta;
    }
    writeCoins(secure, flush);
    return true;
}

void CoinHelper::setCoins(engine::PrefStore& secure, int64_t value) {
    coins = value < 0 ? 0 : value;
    writeCoins(secure, CoinFlush::Now);
}

} // namespace Quorvin

/*
 * Looks a coin pack up by product id in the fixed kCoinPacks table and returns a copy.
 */
#include "meta/CoinPack.h"

#include <algorithm>

namespace Quorvin {

std::optional<CoinPack> findCoinPack(std::string_view pid) {
    // The free pack's pid is empty, so an empty id would otherwise match it.
    if (pid.empty()) return std::nullopt;
    const auto* it =
        std::find_if(kCoinPacks.begin(), kCoinPacks.end(), [pid](const CoinPack& p) { return p.pid == pid; });
    if (it == kCoinPacks.end()) return std::nullopt;
    return *it;
}

} // namespace Quorvin

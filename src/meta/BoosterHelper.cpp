/*
 * Looks boosters up in the fixed price table and checks a price against the in-memory coin
 * balance, changing neither.
 */
#include "meta/BoosterHelper.h"

#include "meta/CoinHelper.h"

#include <algorithm>

namespace Quorvin {

std::optional<BoosterInfo> BoosterHelper::findBooster(BoosterType type) {
    const auto* it = std::find_if(listBooster.begin(), listBooster.end(),
                                  [type](const BoosterInfo& b) { return b.type == type; });
    if (it == listBooster.end()) return std::nullopt;
    return *it;
}

bool BoosterHelper::canAfford(const BoosterInfo& info) {
    // An exact balance is enough: 50 coins pay for a Glove at 50.
    return CoinHelper::coins >= info.price;
}

} // namespace Quorvin

/*
 * Turns a paid product id into what it buys, trying the no-adverts product before the coin packs.
 */
#include "meta/PurchaseCredit.h"

#include "meta/CoinHelper.h"
#include "meta/CoinPack.h"
#include "meta/IAPHelper.h"

namespace Quorvin {

bool creditPurchase(engine::PrefStore& secure, std::string_view pid) {
    if (pid == IAPHelper::PID_NO_ADS) {
        IAPHelper::setPurchasedNoAds(secure);
        return true;
    }
    const std::optional<CoinPack> pack = findCoinPack(pid);
    // Nothing has been written yet, so an unknown id leaves the store as it was.
    if (!pack) return false;
    CoinHelper::update(secure, pack->amount, CoinFlush::WithLevel);
    return true;
}

} // namespace Quorvin

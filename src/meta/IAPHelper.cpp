/*
 * Keeps the no-adverts purchase both as a static flag and as a stored integer, from which init
 * restores the flag.
 */
#include "meta/IAPHelper.h"

namespace Quorvin {

void IAPHelper::init(const engine::PrefStore& secure) {
    isPurchasedNoAds = secure.GetInt(KEY_PURCHASED_NO_ADS, 0) > 0;
}

void IAPHelper::setPurchasedNoAds(engine::PrefStore& secure) {
    isPurchasedNoAds = true;
    secure.SetInt(KEY_PURCHASED_NO_ADS, 1);
    secure.Save();
}

} // namespace Quorvin

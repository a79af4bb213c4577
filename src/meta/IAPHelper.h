#pragma once

#include "engine/prefs/PrefStore.h"

namespace Quorvin {

// The store's products as the game knows them; here the no-adverts flag, kept in the secure store.
class IAPHelper {
public:
    static constexpr const char* PID_NO_ADS = "lotusgem.no_ads";
    static constexpr const char* DISPLAY_PID_NO_ADS_PRICE = "$4.99";
    static constexpr const char* KEY_PURCHASED_NO_ADS = "purchased_no_ads";

    static inline bool isPurchasedNoAds = false;

    // Reads the stored flag (any value above 0 means bought).
    static void init(const engine::PrefStore& secure);
    // Sets the flag, stores 1 and flushes the store.
    static void setPurchasedNoAds(engine::PrefStore& secure);
};

} // namespace Quorvin

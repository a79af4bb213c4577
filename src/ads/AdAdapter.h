#pragma once

#include "ads/AdService.h"

#include <functional>
#include <string>

namespace Quorvin {

// One ad service behind the ad manager. It reports each format's loads, shows and closes through
// that format's callback; one adapter may serve several formats. The base class keeps the
// callbacks, is never ready and does nothing, so a service only overrides what it offers.
class AdAdapter {
public:
    using StatusCallback = std::function<void(AdStatus, const std::string& message)>;

    virtual ~AdAdapter() = default;

    StatusCallback interstitialCallback;
    StatusCallback rewardedCallback;
    StatusCallback bannerCallback;

    // Forgets the three callbacks: nothing the service still reports reaches the manager.
    virtual void destroy();

    virtual void initInterstitial(StatusCallback callback);
    virtual bool isInterstitialReady() { return false; }
    virtual void loadInterstitial() {}
    virtual void showInterstitial() {}

    virtual void initRewarded(StatusCallback callback);
    virtual bool isRewardedReady() { return false; }
    virtual void loadRewarded() {}
    virtual void showRewarded() {}

    virtual void displayBanner() {}
    virtual void hideBanner() {}
    virtual void initBanner(StatusCallback callback);
    virtual void loadAndShowBanner() {}

protected:
    // Calls a format's callback if it has one; a callback may replace itself while it runs.
    static void report(const StatusCallback& callback, AdStatus status, const std::string& message = {});
};

} // namespace Quorvin

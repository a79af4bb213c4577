/*
 * Stores one callback per ad format for adapters to report through, and turns service ids into
 * names that can be compared and logged.
 */
#include "ads/AdAdapter.h"

namespace Quorvin {

std::string AdServiceName(int id) {
    switch (id) {
    case static_cast<int>(AdService::None):
        return "None";
    case static_cast<int>(AdService::Admob):
        return "Admob";
    case static_cast<int>(AdService::SimpleSDK):
        return "SimpleSDK";
    default:
        return std::to_string(id);
    }
}

void AdAdapter::destroy() {
    interstitialCallback = nullptr;
    rewardedCallback = nullptr;
    bannerCallback = nullptr;
}

void AdAdapter::initInterstitial(StatusCallback callback) {
    interstitialCallback = std::move(callback);
}

void AdAdapter::initRewarded(StatusCallback callback) {
    rewardedCallback = std::move(callback);
}

void AdAdapter::initBanner(StatusCallback callback) {
    bannerCallback = std::move(callback);
}

void AdAdapter::report(const StatusCallback& callback, AdStatus status, const std::string& message) {
    if (!callback) return;
    // The argument may refer to a stored callback that gets replaced or cleared during the call;
    // the copy keeps the running function and its captures alive until it returns.
    StatusCallback copy = callback;
    copy(status, message);
}

} // namespace Quorvin

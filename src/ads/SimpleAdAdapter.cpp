/*
 * Translates the SDK's listener notifications into AdStatus reports, using one callback for each
 * format. An init first hands its callback to the AdAdapter base and then calls listenOnce, which
 * registers this object for all three formats at once. Loads start nothing in the SDK; they only
 * report an advert that is already there.
 */
#include "ads/SimpleAdAdapter.h"

namespace Quorvin {

// Needs a shared_ptr that already owns the adapter, because shared_from_this throws without one;
// so it cannot run from a constructor. The flag makes the second and third init return at once,
// leaving a single registration.
void SimpleAdAdapter::listenOnce() {
    if (isInited) return;
    isInited = true;
    SimpleSDK::SetInterstitialListener(std::weak_ptr<IInterstitialAdListener>(shared_from_this()));
    SimpleSDK::SetRewardedVideoListener(std::weak_ptr<IRewardedVideoAdListener>(shared_from_this()));
    SimpleSDK::SetBannerListener(std::weak_ptr<IBannerAdListener>(shared_from_this()));
}

void SimpleAdAdapter::initInterstitial(StatusCallback callback) {
    AdAdapter::initInterstitial(std::move(callback));
    listenOnce();
}

void SimpleAdAdapter::initRewarded(StatusCallback callback) {
    AdAdapter::initRewarded(std::move(callback));
    listenOnce();
}

void SimpleAdAdapter::initBanner(StatusCallback callback) {
    AdAdapter::initBanner(std::move(callback));
    listenOnce();
}

// The SDK loads on its own; a load only tells whether it already has an advert.
void SimpleAdAdapter::loadInterstitial() {
    // When the SDK has no advert yet nothing is reported, not even LoadFailed, so the caller must
    // not count on an answer to each load.
    if (SimpleSDK::HasInterstitial()) report(interstitialCallback, AdStatus::LoadSucceeded);
}

void SimpleAdAdapter::loadRewarded() {
    if (SimpleSDK::HasReward()) report(rewardedCallback, AdStatus::LoadSucceeded);
}

void SimpleAdAdapter::OnInterstitialShowStart(const std::string&) {
    report(interstitialCallback, AdStatus::ShowSucceeded);
}

void SimpleAdAdapter::OnInterstitialClosed(const std::string&) {
    report(interstitialCallback, AdStatus::Closed);
}

void SimpleAdAdapter::OnRewardedVideoShowStart(const std::string&) {
    report(rewardedCallback, AdStatus::ShowSucceeded);
}

// The one report here that carries a text: the SDK's message goes along, its unit and code are
// dropped.
void SimpleAdAdapter::OnRewardedVideoPlayFailed(const std::string&, int, const std::string& message) {
    report(rewardedCallback, AdStatus::ShowFailed, message);
}

void SimpleAdAdapter::OnRewardedVideoClosed(const std::string&) {
    report(rewardedCallback, AdStatus::Closed);
}

// Earning and closing are separate reports, passed on in whatever order the SDK sends them;
// nothing here holds one back for the other.
void SimpleAdAdapter::OnRewardEarned(const std::string&) {
    report(rewardedCallback, AdStatus::Rewarded);
}

void SimpleAdAdapter::OnBannerImpression(const std::string&) {
    report(bannerCallback, AdStatus::ShowSucceeded);
}

} // namespace Quorvin

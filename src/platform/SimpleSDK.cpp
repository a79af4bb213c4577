/*
 * Forwards the game's ad, attribution and logging calls to the one back end held in a static
 * shared pointer. With none installed, queries answer false or an empty record and the other calls
 * do nothing. Listeners are not remembered here: one set too early is dropped, and a replacement
 * back end is not given those of the earlier one.
 */
#include "platform/SimpleSDK.h"

// Passing null uninstalls the back end and gives up this class's share of it.
void SimpleSDK::Install(std::shared_ptr<ISimpleSDKBackend> backend) {
    backend_ = std::move(backend);
}
// The raw pointer carries no ownership and may be null; do not keep it across an Install.
ISimpleSDKBackend* SimpleSDK::Backend() {
    return backend_.get();
}

void SimpleSDK::SetAttributionInfoListener(std::function<void(const AttributionInfo&)> callback) {
    if (backend_) backend_->SetAttributionInfoListener(std::move(callback));
}
StaticInfo SimpleSDK::GetStaticInfo() {
    return backend_ ? backend_->GetStaticInfo() : StaticInfo{};
}
void SimpleSDK::SetInterstitialListener(std::weak_ptr<IInterstitialAdListener> listener) {
    if (backend_) backend_->SetInterstitialListener(std::move(listener));
}
void SimpleSDK::SetRewardedVideoListener(std::weak_ptr<IRewardedVideoAdListener> listener) {
    if (backend_) backend_->SetRewardedVideoListener(std::move(listener));
}
void SimpleSDK::SetBannerListener(std::weak_ptr<IBannerAdListener> listener) {
    if (backend_) backend_->SetBannerListener(std::move(listener));
}
bool SimpleSDK::HasInterstitial() {
    return backend_ && backend_->HasInterstitial();
}
bool SimpleSDK::HasReward() {
    return backend_ && backend_->HasReward();
}
void SimpleSDK::ShowInterstitial(const std::string& entry) {
    if (backend_) backend_->ShowInterstitial(entry);
}
void SimpleSDK::ShowReward(const std::string& entry) {
    if (backend_) backend_->ShowReward(entry);
}
void SimpleSDK::ShowOrReShowBanner(BannerPosition position) {
    if (backend_) backend_->ShowOrReShowBanner(position);
}
void SimpleSDK::HideBanner() {
    if (backend_) backend_->HideBanner();
}
void SimpleSDK::Log(const std::string& eventName, const std::map<std::string, std::string>& parameters) {
    if (backend_) backend_->Log(eventName, parameters);
}

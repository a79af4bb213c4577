#pragma once

#include "ads/AdAdapter.h"
#include "platform/SimpleSDK.h"

#include <memory>

namespace Quorvin {

// The adapter of the ad-mediation SDK: it asks the SDK for its adverts and listens to all three
// of its formats. Made with std::make_shared (the SDK holds its listeners weakly).
class SimpleAdAdapter : public AdAdapter,
                        public IInterstitialAdListener,
                        public IRewardedVideoAdListener,
                        public IBannerAdListener,
                        public std::enable_shared_from_this<SimpleAdAdapter> {
public:
    // The entry name both show calls pass.
    static constexpr const char* kAdEntry = "test";

    bool isInited = false;

    void initInterstitial(StatusCallback callback) override;
    bool isInterstitialReady() override { return SimpleSDK::HasInterstitial(); }
    void loadInterstitial() override;
    void showInterstitial() override { SimpleSDK::ShowInterstitial(kAdEntry); }

    void initRewarded(StatusCallback callback) override;
    bool isRewardedReady() override { return SimpleSDK::HasReward(); }
    void loadRewarded() override;
    void showRewarded() override { SimpleSDK::ShowReward(kAdEntry); }

    void displayBanner() override { SimpleSDK::ShowOrReShowBanner(BannerPosition::Bottom); }
    void hideBanner() override { SimpleSDK::HideBanner(); }
    void initBanner(StatusCallback callback) override;
    void loadAndShowBanner() override { SimpleSDK::ShowOrReShowBanner(BannerPosition::Bottom); }

    // The SDK's notifications. A show start is passed on as ShowSucceeded: the manager learns
    // from it that the advert really is on screen (and stops waiting for it to appear).
    void OnInterstitialShowStart(const std::string& unit) override;
    void OnInterstitialClosed(const std::string& unit) override;
    void OnRewardedVideoShowStart(const std::string& unit) override;
    void OnRewardedVideoPlayFailed(const std::string& unit, int code, const std::string& message) override;
    void OnRewardedVideoClosed(const std::string& unit) override;
    void OnRewardEarned(const std::string& unit) override;
    void OnBannerImpression(const std::string& unit) override;

private:
    // The first init of any format makes the adapter the SDK's listener of all three.
    void listenOnce();
};

} // namespace Quorvin

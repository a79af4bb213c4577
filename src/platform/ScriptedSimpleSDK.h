#pragma once

#include "platform/SimpleSDK.h"

#include <vector>

// A double of the ad SDK that tests script: which formats are ready, and what the shown ad does.
// Everything it is asked is recorded.
class ScriptedSimpleSDK : public ISimpleSDKBackend {
public:
    enum class Outcome { Watched, ClosedEarly, FailsToPlay };

    bool interstitialReady = true;
    bool rewardReady = true;
    Outcome rewardOutcome = Outcome::Watched;
    // The SDK takes a show and then neither shows it nor reports anything, as a broken one may.
    bool showsSilently = false;
    StaticInfo info;

    std::vector<std::string> shownInterstitials, shownRewards, loggedEvents;
    bool bannerVisible = false;
    int bannerShows = 0;

    // Fires the attribution listener as the real SDK would once attribution is known.
    void DeliverAttribution(const AttributionInfo& attribution);
    // Ends the ad on screen according to the outcomes set above.
    void FinishShownAd();
    bool adOnScreen() const { return onScreen_ != Showing::None; }
    // One rewarded-video notice, sent whatever is on screen: replays the orders a real SDK may
    // use (the reward after the close, the reward twice).
    enum class RewardNotice { Earned, Closed, PlayFailed };
    void SendRewardNotice(RewardNotice notice);

    void SetAttributionInfoListener(std::function<void(const AttributionInfo&)> callback) override {
        attribution_ = std::move(callback);
    }
    StaticInfo GetStaticInfo() const override { return info; }
    void SetInterstitialListener(std::weak_ptr<IInterstitialAdListener> l) override { interstitial_ = l; }
    void SetRewardedVideoListener(std::weak_ptr<IRewardedVideoAdListener> l) override { reward_ = l; }
    void SetBannerListener(std::weak_ptr<IBannerAdListener> l) override { banner_ = l; }
    bool HasInterstitial() const override { return interstitialReady; }
    bool HasReward() const override { return rewardReady; }
    void ShowInterstitial(const std::string& entry) override;
    void ShowReward(const std::string& entry) override;
    void ShowOrReShowBanner(BannerPosition position) override;
    void HideBanner() override { bannerVisible = false; }
    void Log(const std::string& eventName, const std::map<std::string, std::string>& parameters) override;

private:
    enum class Showing { None, Interstitial, Reward };
    Showing onScreen_ = Showing::None;
    std::function<void(const AttributionInfo&)> attribution_;
    std::weak_ptr<IInterstitialAdListener> interstitial_;
    std::weak_ptr<IRewardedVideoAdListener> reward_;
    std::weak_ptr<IBannerAdListener> banner_;
};

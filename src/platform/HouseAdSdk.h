#pragma once

#include "platform/AdFormat.h"
#include "platform/SimpleSDK.h"

#include <filesystem>
#include <optional>
#include <vector>

struct HouseAdSettings {
    std::string network = "organic"; // the attribution's network, used as the reward channel
    double attributionDelay = 1.5;   // seconds after start until attribution is known
    double interstitialLoadTime = 2.0;
    double rewardLoadTime = 3.0;
    double interstitialSeconds = 3.0; // countdown before an interstitial may be closed
    double rewardSeconds = 5.0;       // a rewarded video pays only when watched this long
    bool autoClose = false;           // no player to press close (headless runs): close when it may
};

// The ad on screen, for the overlay that draws it.
struct AdShowing {
    AdFormat format; // an interstitial or a rewarded video; the banner is no showing
    std::string entry;
    double remaining; // seconds of the countdown left
    bool closable() const { return remaining <= 0; }
};

// The desktop stand-in for the ad network: house ads that "load" after a while, show as a
// full-screen overlay with a countdown and a close button, and report through the listeners.
// It is driven by Tick() from the frame loop, so every notification comes on the main thread.
class HouseAdSdk : public ISimpleSDKBackend {
public:
    HouseAdSdk(HouseAdSettings settings, StaticInfo info);

    void Tick(double unscaledDelta);
    const std::optional<AdShowing>& showing() const { return showing_; }
    // The player pressed close (or the overlay was dismissed). Before the countdown ends a
    // rewarded video closes without its reward.
    void CloseShownAd();
    bool bannerVisible() const { return bannerVisible_; }
    const std::vector<std::string>& loggedEvents() const { return logged_; }

    void SetAttributionInfoListener(std::function<void(const AttributionInfo&)> callback) override;
    StaticInfo GetStaticInfo() const override { return info_; }
    void SetInterstitialListener(std::weak_ptr<IInterstitialAdListener> listener) override;
    void SetRewardedVideoListener(std::weak_ptr<IRewardedVideoAdListener> listener) override;
    void SetBannerListener(std::weak_ptr<IBannerAdListener> listener) override;
    bool HasInterstitial() const override { return interstitialLoadLeft_ <= 0 && !showing_; }
    bool HasReward() const override { return rewardLoadLeft_ <= 0 && !showing_; }
    void ShowInterstitial(const std::string& entry) override;
    void ShowReward(const std::string& entry) override;
    void ShowOrReShowBanner(BannerPosition position) override;
    void HideBanner() override;
    void Log(const std::string& eventName, const std::map<std::string, std::string>& parameters) override;

private:
    void FireAttributionIfDue();

    HouseAdSettings settings_;
    StaticInfo info_;
    double elapsed_ = 0;
    std::function<void(const AttributionInfo&)> attributionListener_;
    bool attributionSent_ = false;
    std::weak_ptr<IInterstitialAdListener> interstitialListener_;
    std::weak_ptr<IRewardedVideoAdListener> rewardListener_;
    std::weak_ptr<IBannerAdListener> bannerListener_;
    double interstitialLoadLeft_;
    double rewardLoadLeft_;
    std::optional<AdShowing> showing_;
    bool bannerVisible_ = false;
    bool bannerImpressionSent_ = false;
    std::vector<std::string> logged_;
};

// The device record of this machine: a stable per-install id kept in `dataDir`, the platform,
// the model and the system version.
StaticInfo MachineStaticInfo(const std::filesystem::path& dataDir);

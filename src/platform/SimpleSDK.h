#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

// The ad-mediation and attribution SDK as the game sees it: a static facade over whichever back end
// the application installs (our desktop house-ad stand-in, or a scripted double in tests). Every
// notification arrives on the main thread, from inside a frame.

struct AttributionInfo {
    std::string attrid, network, campaign, adgroup, creative;
};

struct StaticInfo {
    std::string gameName, pn, appVersion, deviceid, platform, idfa, uid, sessionId, idfv, android_id, band,
        model, deviceName, systemVersion, network;
};

enum class BannerPosition { Bottom = 0, Top = 1 };

// Notifications of the three ad formats. The game handles closes, failures, rewards and banner
// impressions; show starts and clicks are reported too but nothing needs them.
class IInterstitialAdListener {
public:
    virtual ~IInterstitialAdListener() = default;
    virtual void OnInterstitialShowStart(const std::string& /*unit*/) {}
    virtual void OnInterstitialClicked(const std::string& /*unit*/) {}
    virtual void OnInterstitialClosed(const std::string& unit) = 0;
};

class IRewardedVideoAdListener {
public:
    virtual ~IRewardedVideoAdListener() = default;
    virtual void OnRewardedVideoShowStart(const std::string& /*unit*/) {}
    virtual void OnRewardedVideoClicked(const std::string& /*unit*/) {}
    virtual void OnRewardedVideoPlayFailed(const std::string& unit, int code, const std::string& message) = 0;
    virtual void OnRewardedVideoClosed(const std::string& unit) = 0;
    virtual void OnRewardEarned(const std::string& unit) = 0;
};

class IBannerAdListener {
public:
    virtual ~IBannerAdListener() = default;
    virtual void OnBannerImpression(const std::string& unit) = 0;
    virtual void OnBannerClicked(const std::string& /*unit*/) {}
};

// What a back end provides. Listeners are held weakly: a listener that died is simply not called.
class ISimpleSDKBackend {
public:
    virtual ~ISimpleSDKBackend() = default;
    virtual void SetAttributionInfoListener(std::function<void(const AttributionInfo&)> callback) = 0;
    virtual StaticInfo GetStaticInfo() const = 0;
    virtual void SetInterstitialListener(std::weak_ptr<IInterstitialAdListener> listener) = 0;
    virtual void SetRewardedVideoListener(std::weak_ptr<IRewardedVideoAdListener> listener) = 0;
    virtual void SetBannerListener(std::weak_ptr<IBannerAdListener> listener) = 0;
    virtual bool HasInterstitial() const = 0;
    virtual bool HasReward() const = 0;
    virtual void ShowInterstitial(const std::string& entry) = 0;
    virtual void ShowReward(const std::string& entry) = 0;
    virtual void ShowOrReShowBanner(BannerPosition position) = 0;
    virtual void HideBanner() = 0;
    virtual void Log(const std::string& eventName, const std::map<std::string, std::string>& parameters) = 0;
};

class SimpleSDKBase {
public:
    // When on, the redemption SDK writes its log lines.
    static inline bool debug = false;
};

class SimpleSDK : public SimpleSDKBase {
public:
    // Installs the back end (the application does this once at start; tests install doubles).
    // Without one every operation is a quiet no-op and nothing is ever loaded.
    static void Install(std::shared_ptr<ISimpleSDKBackend> backend);
    static ISimpleSDKBackend* Backend();

    static void SetAttributionInfoListener(std::function<void(const AttributionInfo&)> callback);
    static StaticInfo GetStaticInfo();
    static void SetInterstitialListener(std::weak_ptr<IInterstitialAdListener> listener);
    static void SetRewardedVideoListener(std::weak_ptr<IRewardedVideoAdListener> listener);
    static void SetBannerListener(std::weak_ptr<IBannerAdListener> listener);
    static bool HasInterstitial();
    static bool HasReward();
    static void ShowInterstitial(const std::string& entry);
    static void ShowReward(const std::string& entry);
    static void ShowOrReShowBanner(BannerPosition position);
    static void HideBanner();
    static void Log(const std::string& eventName, const std::map<std::string, std::string>& parameters);

private:
    static inline std::shared_ptr<ISimpleSDKBackend> backend_;
};

#pragma once

#include "ads/AdAdapter.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "platform/AdFormat.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {
class Engine;
}

namespace Quorvin {

// The game's one way to adverts: interstitials, rewarded videos and the bottom banner. Each format
// has an adapter chosen from its priority digits (read from the lowest, one digit per load
// failure), loads ahead of need, reports shows and load failures to analytics, and announces every
// full-screen advert on the event bus (AdActionEvent Show, then Hide) so that the sound is paused
// while it plays. Every report of an adapter is acted upon one frame later.
//
// A full-screen show always ends exactly once: its completion runs once, then Hide is raised. A
// rewarded video that reports its reward twice pays once; a reward that comes shortly after the
// close still pays; a show that never appears, or never ends, is given up after a time-out (the
// completion runs with false and the sound comes back).
class AdManager : public engine::Behaviour {
public:
    static constexpr int DEFAULT_BANNER_PRIORITY = 3;
    static constexpr int DEFAULT_INTERSTITIAL_PRIORITY = 3;
    static constexpr int DEFAULT_REWARDED_PRIORITY = 3;

    // Seconds of game time from the start-up to choosing the adapters, and to each interstitial
    // load (the first one, and the one after every close).
    static constexpr double kSetUpDelay = 1.0;
    static constexpr double kInterstitialLoadDelay = 30.0;
    // Seconds of real time a show may take to appear on screen, and to end once asked for; after
    // either it is given up. The first catches an SDK that silently shows nothing (an interstitial
    // has no failure notice), the second one that never reports a close.
    static constexpr double kShowAppearTimeout = 10.0;
    static constexpr double kShowEndTimeout = 120.0;
    // Seconds of real time a rewarded video closed without its reward waits for a late reward
    // notice (some SDKs send it after the close) before it counts as not watched.
    static constexpr double kLateRewardGrace = 1.0;

    static constexpr const char* kNoAdsToast = "No more ads are available, please try again later!";
    static constexpr float kNoAdsToastSeconds = 1.5f;

    // The manager. On first use an object "AdManager" that survives scene loads is made for it and
    // its start-up runs.
    static AdManager& instance(engine::Engine& engine);
    // The manager if there is one, without making it.
    static AdManager* existing() { return _instance.get(); }

    static bool isInterstitialAdReady(engine::Engine& engine);
    static void loadInterstitialAd(engine::Engine& engine);
    // Shows an interstitial if one is ready and calls `finishCallback` when it has ended; with none
    // ready calls it at once. A second show while one is pending replaces the pending action.
    static void showInterstitialAd(engine::Engine& engine, std::function<void()> finishCallback);

    static bool isRewardedAdReady(engine::Engine& engine);
    static void loadRewardedAd(engine::Engine& engine);
    // Shows a rewarded video if one is ready; `callback` gets whether its reward was earned. With
    // none ready nothing happens and `callback` is never called.
    static void showRewardedVideo(engine::Engine& engine, std::function<void(bool)> callback);
    // The form screens use: with no video ready a toast says so and neither action runs; otherwise
    // exactly one of them runs when the video ends. Sends no analytics of its own beyond "show_ad".
    static void showRewardedVideoValidated(engine::Engine& engine, std::function<void()> onSuccess,
                                           std::function<void()> onFailed);
    // A rewarded video asked for at a placement of the game ("coin_free", "card_reward"...): sends
    // "request_watch_rewarded_ad" once for this request, shows as showRewardedVideoValidated does,
    // and sends "watch_rewarded_ad_success" after `onSuccess` ran. Callers must not send either
    // event themselves, or it would be counted twice.
    static void showPlacedRewardedVideo(engine::Engine& engine, std::string_view itemId,
                                        std::function<void()> onSuccess, std::function<void()> onFailed);

    static void displayBanner(engine::Engine& engine);
    static void hideBanner(engine::Engine& engine);
    static bool isBannerAdLoaded(engine::Engine& engine);
    static void loadAndShowBannerAd(engine::Engine& engine, std::function<void()> onShow);

    // Once: chooses the adapters a second later, and loads the first interstitial 30 s later.
    void startupInit();
    // Chooses the adapter of a format from its priority and factor (shared with another format of
    // the same service); the format has none when the digit is 0 or its service has no adapter.
    void chooseAdapter(AdFormat format);
    // The adapter of a service id: the SDK's for SimpleSDK, none for any other. Tests put adapters
    // of their own here.
    std::function<std::shared_ptr<AdAdapter>(int serviceId)> createAdapter = defaultAdapterFor;
    static std::shared_ptr<AdAdapter> defaultAdapterFor(int serviceId);

    bool isShowingFullScreenAd() const { return interstitialShow_ != 0 || rewardedShow_ != 0; }

    bool initialized = false;
    std::string interstitalServiceName, rewardedServiceName, bannerServiceName;
    std::shared_ptr<AdAdapter> interstitialAdapter, rewardedAdapter, bannerAdapter;
    int64_t interstitialFactor = 1, rewardedFactor = 1, bannerFactor = 1;
    int interstitialPriority = 0, rewardedPriority = 0, bannerPriority = 0;
    std::function<void()> interstitialAdFinishCallback;
    std::function<void(bool)> rewardedAdFinishCallback;
    std::function<void()> bannerAdPresentCallback;
    bool isLoadingInterstitial = false;
    bool isLoadingBanner = false;
    bool isLoadedBanner = false;

    void Awake() override;
    void OnDestroy() override;

private:
    // The fields of one format, so that choosing and falling back are written once.
    struct FormatFields {
        std::string& serviceName;
        std::shared_ptr<AdAdapter>& adapter;
        int64_t& factor;
        int& priority;
    };
    FormatFields fields(AdFormat format);
    bool usedByAnotherFormat(AdFormat format, const std::shared_ptr<AdAdapter>& adapter);
    AdAdapter::StatusCallback statusCallbackFor(AdFormat format, const std::shared_ptr<AdAdapter>& adapter);

    engine::Routine SetUpLater();
    engine::Routine LoadInterstitialLater();
    engine::Routine HandleLater(AdFormat format, std::weak_ptr<AdAdapter> from, AdStatus status,
                                std::string message);
    engine::Routine GiveUpLater(AdFormat format, uint64_t show);
    engine::Routine WaitForLateReward(uint64_t show);

    void onInterstitialStatus(AdStatus status);
    void onRewardedStatus(AdStatus status);
    void onBannerStatus(AdStatus status, const std::string& message);
    void fallBack(AdFormat format, const std::string& error);

    void showInterstitial(std::function<void()> finishCallback);
    void showRewarded(std::function<void(bool)> callback);
    uint64_t beginShow(AdFormat format);
    void finishInterstitial();
    void completeRewarded(bool success);
    void raiseHideUnlessAnotherShows();

    static inline engine::Ref<AdManager> _instance;
    uint64_t lastShow_ = 0;
    // The show now pending per full-screen format (0: none), and whether it has appeared.
    uint64_t interstitialShow_ = 0, rewardedShow_ = 0;
    bool interstitialAppeared_ = false, rewardedAppeared_ = false;
};

} // namespace Quorvin

/*
 * Gives each ad format an adapter, starts loads and shows through it, and turns its reports into
 * completions, retries and events. The static entry points fetch one shared manager, made on first
 * use. Adapter reports come in through the callback from statusCallbackFor, wait a frame in
 * HandleLater, and then go to the format's status handler or to fallBack. Every full-screen show
 * gets its own number, which is zeroed when the show ends, so late timers and repeated reports
 * find nothing left to finish.
 */
#include "ads/AdManager.h"

#include "ads/AnalyticHelper.h"
#include "ads/SimpleAdAdapter.h"
#include "app/god/MissionTasks.h"
#include "app/popups/CanvasGlobal.h"
#include "core/events/GameEvents.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"

#include <array>
#include <limits>

namespace Quorvin {

namespace {

using AdAction = Tessal::GameCore::AdActionEvent::AdAction;

// Set-up chooses adapters in this order, and chooseAdapter searches in it for one to share.
constexpr std::array kAdFormatsInOrder{AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::Banner};
// Past this every digit of any priority has been used: the id stays 0.
constexpr int64_t kLargestAdFactor = std::numeric_limits<int64_t>::max() / 10;

const char* AdServiceLogPrefix(AdFormat format) {
    switch (format) {
    case AdFormat::Interstitial:
        return "\tinter service = ";
    case AdFormat::Rewarded:
        return "\trewarded service = ";
    case AdFormat::Banner:
        return "\tbanner service = ";
    }
    return "\tservice = ";
}

} // namespace

// --- The instance ------------------------------------------------------------------------------

AdManager& AdManager::instance(engine::Engine& engine) {
    if (AdManager* manager = existing()) return *manager;
    engine::GameObject& object = engine.world().CreateObject("AdManager");
    engine.world().DontDestroyOnLoad(object);
    AdManager& manager = object.AddComponent<AdManager>();
    manager.startupInit();
    return manager;
}

void AdManager::Awake() {
    // A second manager removes its own object and leaves the reference on the first.
    if (AdManager* other = existing(); other && other != this) {
        world().Destroy(gameObject());
        return;
    }
    _instance = Self<AdManager>();
}

void AdManager::OnDestroy() {
    // An adapter shared by several formats gets destroy() once for each of them, so an override
    // must stand repeated calls.
    for (AdFormat format : kAdFormatsInOrder)
        if (auto& adapter = fields(format).adapter) adapter->destroy();
    // A duplicate that Awake turned away must not clear the reference to the real manager.
    if (existing() == this) _instance.Reset();
}

void AdManager::startupInit() {
    if (initialized) return;
    // Both delays count from here, so the adapters are chosen at 1 s, well before the interstitial
    // load at 30 s.
    initialized = true;
    StartRoutine(SetUpLater(), "AdSetUp");
    StartRoutine(LoadInterstitialLater(), "AdLoadInterstitial");
}

engine::Routine AdManager::SetUpLater() {
    co_await engine::WaitForSeconds(kSetUpDelay);
    // Until now the priorities are 0 and no adapter has been chosen, so loads do nothing and no
    // advert is ready.
    interstitialPriority = DEFAULT_INTERSTITIAL_PRIORITY;
    rewardedPriority = DEFAULT_REWARDED_PRIORITY;
    bannerPriority = DEFAULT_BANNER_PRIORITY;
    for (AdFormat format : kAdFormatsInOrder)
        chooseAdapter(format);
    // Only the rewarded video loads right away: the interstitial has its own timer and a banner
    // loads on request.
    loadRewardedAd(engine());
}

engine::Routine AdManager::LoadInterstitialLater() {
    co_await engine::WaitForSeconds(kInterstitialLoadDelay);
    // The start-up timer and one started after a close can overlap; this check keeps the later one
    // from loading again.
    if (!isLoadingInterstitial && !isInterstitialAdReady(engine())) loadInterstitialAd(engine());
}

// --- Adapters ----------------------------------------------------------------------------------

AdManager::FormatFields AdManager::fields(AdFormat format) {
    // The result holds references, so writing through it changes the manager's own members.
    switch (format) {
    case AdFormat::Interstitial:
        return {interstitalServiceName, interstitialAdapter, interstitialFactor, interstitialPriority};
    case AdFormat::Rewarded:
        return {rewardedServiceName, rewardedAdapter, rewardedFactor, rewardedPriority};
    case AdFormat::Banner:
        break;
    }
    return {bannerServiceName, bannerAdapter, bannerFactor, bannerPriority};
}

std::shared_ptr<AdAdapter> AdManager::defaultAdapterFor(int serviceId) {
    if (serviceId == static_cast<int>(AdService::SimpleSDK)) return std::make_shared<SimpleAdAdapter>();
    return nullptr;
}

void AdManager::chooseAdapter(AdFormat format) {
    FormatFields own = fields(format);
    // The factor picks one decimal digit, lowest first. Priority 3 with factor 1 gives 3, and with
    // factor 10 gives 0; a priority of 23 would give 3, then 2, then 0. A digit of 0 returns with
    // name and adapter untouched, which is why fallBack empties the adapter beforehand.
    const int64_t id = (own.priority / own.factor) % 10;
    if (id <= 0) return;
    std::shared_ptr<AdAdapter> adapter = createAdapter ? createAdapter(static_cast<int>(id)) : nullptr;
    own.serviceName = AdServiceName(static_cast<int>(id));
    // Formats served by one service share its adapter.
    for (AdFormat other : kAdFormatsInOrder) {
        if (other == format) continue;
        FormatFields theirs = fields(other);
        // Names stand in for ids here, which works because AdServiceName gives unlisted ids their
        // own digits. A match replaces the adapter just created, which is then released.
        if (theirs.adapter && theirs.serviceName == own.serviceName) {
            adapter = theirs.adapter;
            break;
        }
    }
    own.adapter = adapter;
    if (!adapter) return;
    AdAdapter::StatusCallback callback = statusCallbackFor(format, adapter);
    switch (format) {
    case AdFormat::Interstitial:
        adapter->initInterstitial(std::move(callback));
        break;
    case AdFormat::Rewarded:
        adapter->initRewarded(std::move(callback));
        break;
    case AdFormat::Banner:
        adapter->initBanner(std::move(callback));
        break;
    }
    engine::Log::Info("{}{}", AdServiceLogPrefix(format), own.serviceName);
}

AdAdapter::StatusCallback AdManager::statusCallbackFor(AdFormat format,
                                                       const std::shared_ptr<AdAdapter>& adapter) {
    // The adapter stores this callback, so a shared pointer back to the adapter would form a cycle
    // and keep it alive; hence the weak one.
    return [self = Self<AdManager>(), format,
            from = std::weak_ptr<AdAdapter>(adapter)](AdStatus status, const std::string& message) {
        if (self) self->StartRoutine(self->HandleLater(format, from, status, message), "AdReport");
    };
}

bool AdManager::usedByAnotherFormat(AdFormat format, const std::shared_ptr<AdAdapter>& adapter) {
    // The adapter must not be null, or it would match another format that has none.
    for (AdFormat other : kAdFormatsInOrder)
        if (other != format && fields(other).adapter == adapter) return true;
    return false;
}

engine::Routine AdManager::HandleLater(AdFormat format, std::weak_ptr<AdAdapter> from, AdStatus status,
                                       std::string message) {
    // The wait lets the adapter's reporting call return first, so fallBack does not destroy an
    // adapter in the middle of its own report. The message is taken by value because the caller's
    // string may be gone by then.
    co_await engine::NextFrame{};
    // A report of an adapter the format has since left (it failed over, or the adapter serves
    // another format still) is no longer this format's business.
    std::shared_ptr<AdAdapter> reporter = from.lock();
    if (!reporter || reporter != fields(format).adapter) co_return;
    switch (format) {
    case AdFormat::Interstitial:
        if (status == AdStatus::LoadFailed)
            fallBack(format, message);
        else
            onInterstitialStatus(status);
        break;
    case AdFormat::Rewarded:
        if (status == AdStatus::LoadFailed)
            fallBack(format, message);
        else
            onRewardedStatus(status);
        break;
    case AdFormat::Banner:
        // Banner load failures go this way too; onBannerStatus passes them to fallBack itself.
        onBannerStatus(status, message);
        break;
    }
}

void AdManager::fallBack(AdFormat format, const std::string& error) {
    FormatFields own = fields(format);
    // Logged before chooseAdapter runs, since own.serviceName is a reference and would then name
    // the next service.
    AnalyticHelper::logEventLoadAdFailed(engine(), own.serviceName, AdFormatName(format), error);
    engine::Log::Warning("ads: {} of {} failed to load ({}); trying the next service", AdFormatName(format),
                         own.serviceName, error);
    std::shared_ptr<AdAdapter> failed = std::move(own.adapter);
    own.adapter = nullptr;
    // destroy() clears the callbacks of all three formats, so an adapter still serving another
    // format is only let go of here.
    if (failed && !usedByAnotherFormat(format, failed)) failed->destroy();
    // loadInterstitialAd returns early while this flag is set, so it must be cleared before the
    // retry below.
    if (format == AdFormat::Interstitial) isLoadingInterstitial = false;
    if (format == AdFormat::Banner) {
        isLoadingBanner = false;
        isLoadedBanner = false;
        // The waiting action is dropped without running, and no new banner load starts here: the
        // caller has to ask again.
        bannerAdPresentCallback = nullptr;
    }
    // Moves on to the next digit. The factor stops at 10^18, because one more step would overflow
    // int64_t.
    if (own.factor <= kLargestAdFactor) own.factor *= 10;
    chooseAdapter(format);
    // If no service is left the adapter is null and these loads return at once, which ends the
    // chain of retries.
    if (format == AdFormat::Interstitial) loadInterstitialAd(engine());
    if (format == AdFormat::Rewarded) loadRewardedAd(engine());
}

// --- Full-screen shows -------------------------------------------------------------------------

uint64_t AdManager::beginShow(AdFormat format) {
    // Counting starts at 1, so 0 can mean that no show is pending. Both formats draw from the same
    // counter.
    const uint64_t show = ++lastShow_;
    if (format == AdFormat::Interstitial) {
        interstitialShow_ = show;
        interstitialAppeared_ = false;
    } else {
        rewardedShow_ = show;
        rewardedAppeared_ = false;
    }
    StartRoutine(GiveUpLater(format, show), "AdTimeout");
    return show;
}

engine::Routine AdManager::GiveUpLater(AdFormat format, uint64_t show) {
    // Compares numbers rather than testing for non-zero: if show 4 has ended and show 5 is
    // running, the timer of show 4 must leave it alone.
    auto pending = [this, format, show] {
        return (format == AdFormat::Interstitial ? interstitialShow_ : rewardedShow_) == show;
    };
    auto appeared = [this, format] {
        return format == AdFormat::Interstitial ? interstitialAppeared_ : rewardedAppeared_;
    };
    co_await engine::WaitForSecondsRealtime(kShowAppearTimeout);
    if (!pending()) co_return;
    if (appeared()) {
        // The second limit counts from the request too, so a show that has appeared waits 120 - 10
        // = 110 s more.
        co_await engine::WaitForSecondsRealtime(kShowEndTimeout - kShowAppearTimeout);
        if (!pending()) co_return;
    }
    engine::Log::Warning("ads: the {} {} in time; giving it up", AdFormatName(format),
                         appeared() ? "did not end" : "did not appear");
    if (format == AdFormat::Interstitial)
        finishInterstitial();
    else
        completeRewarded(false);
}

void AdManager::raiseHideUnlessAnotherShows() {
    // A completion that started the next advert keeps the sound paused for that one.
    if (!isShowingFullScreenAd()) Tessal::GameCore::AdActionEvent::trigger(AdAction::Hide);
}

void AdManager::showInterstitial(std::function<void()> finishCallback) {
    Tessal::GameCore::AdActionEvent::trigger(AdAction::Show);
    interstitialAdFinishCallback = std::move(finishCallback);
    beginShow(AdFormat::Interstitial);
    // The adapter must not be null; showInterstitialAd makes sure of it through the ready check.
    interstitialAdapter->showInterstitial();
    AnalyticHelper::logEventShowAd(engine(), interstitalServiceName, AdFormatName(AdFormat::Interstitial));
}

void AdManager::onInterstitialStatus(AdStatus status) {
    switch (status) {
    case AdStatus::LoadSucceeded:
        isLoadingInterstitial = false;
        break;
    case AdStatus::ShowSucceeded:
        // A notice that arrives after the show was given up is ignored.
        if (interstitialShow_ != 0) interstitialAppeared_ = true;
        break;
    case AdStatus::ShowFailed:
        finishInterstitial();
        break;
    case AdStatus::Closed:
        finishInterstitial();
        // The next load is scheduled even when the show was already given up and
        // finishInterstitial did nothing.
        StartRoutine(LoadInterstitialLater(), "AdLoadInterstitial");
        break;
    default:
        break;
    }
}

void AdManager::finishInterstitial() {
    if (interstitialShow_ == 0) return;
    // Zeroed before the completion runs, so that a repeated close or the timer returns above, and
    // so that a show started by the completion keeps its own number.
    interstitialShow_ = 0;
    std::function<void()> finish = std::move(interstitialAdFinishCallback);
    // A moved-from std::function has an unspecified value, so it is emptied explicitly, before the
    // completion can store a new one.
    interstitialAdFinishCallback = nullptr;
    if (finish) finish();
    raiseHideUnlessAnotherShows();
}

void AdManager::showRewarded(std::function<void(bool)> callback) {
    Tessal::GameCore::AdActionEvent::trigger(AdAction::Show);
    rewardedAdFinishCallback = std::move(callback);
    beginShow(AdFormat::Rewarded);
    // As with interstitials the adapter must exist; showRewardedVideo checks that first.
    rewardedAdapter->showRewarded();
    AnalyticHelper::logEventShowAd(engine(), rewardedServiceName, AdFormatName(AdFormat::Rewarded));
}

void AdManager::onRewardedStatus(AdStatus status) {
    switch (status) {
    case AdStatus::ShowSucceeded:
        if (rewardedShow_ != 0) rewardedAppeared_ = true;
        break;
    case AdStatus::ShowFailed:
        completeRewarded(false);
        break;
    case AdStatus::Rewarded:
        if (rewardedShow_ == 0) engine::Log::Info("ads: a reward notice for a show already ended is ignored");
        // The reward ends the show at once, without waiting for the close; the Closed report that
        // follows then finds no show pending.
        completeRewarded(true);
        break;
    case AdStatus::Closed:
        // A close without a reward is not yet a failure: a reward arriving during the wait still
        // completes with true.
        if (rewardedShow_ != 0) StartRoutine(WaitForLateReward(rewardedShow_), "AdLateReward");
        break;
    default:
        break;
    }
}

engine::Routine AdManager::WaitForLateReward(uint64_t show) {
    co_await engine::WaitForSecondsRealtime(kLateRewardGrace);
    // If the reward came meanwhile the number is 0, and if another video has started it is higher;
    // either way this wait does nothing.
    if (rewardedShow_ == show) completeRewarded(false);
}

void AdManager::completeRewarded(bool success) {
    // Whichever of reward, failure or time-out comes first decides the result; later ones stop
    // here, so mission progress is counted once per show.
    if (rewardedShow_ == 0) return;
    rewardedShow_ = 0;
    std::function<void(bool)> complete = std::move(rewardedAdFinishCallback);
    rewardedAdFinishCallback = nullptr;
    if (complete) complete(success);
    raiseHideUnlessAnotherShows();
    if (success) MissionTasks::increaseTaskProgress(MissionType::WatchAd, 1);
}

// --- Banner ------------------------------------------------------------------------------------

void AdManager::onBannerStatus(AdStatus status, const std::string& message) {
    if (status == AdStatus::LoadFailed) {
        fallBack(AdFormat::Banner, message);
        return;
    }
    // A banner counts as loaded only once it has been shown; a mere load success changes nothing.
    if (status != AdStatus::ShowSucceeded) return;
    isLoadingBanner = false;
    isLoadedBanner = true;
    // Taken out before it runs, so it runs for the first showing only and may itself request a
    // banner with a new action.
    std::function<void()> onShow = std::move(bannerAdPresentCallback);
    bannerAdPresentCallback = nullptr;
    if (onShow) onShow();
    AnalyticHelper::logEventShowAd(engine(), bannerServiceName, AdFormatName(AdFormat::Banner));
}

// --- The static entry points -------------------------------------------------------------------

bool AdManager::isInterstitialAdReady(engine::Engine& engine) {
    AdManager& m = instance(engine);
    return m.interstitialAdapter && m.interstitialAdapter->isInterstitialReady();
}

void AdManager::loadInterstitialAd(engine::Engine& engine) {
    AdManager& m = instance(engine);
    if (!m.interstitialAdapter || m.isLoadingInterstitial) return;
    // Stays set until the adapter reports success or fallBack clears it; further requests are
    // ignored until then.
    m.isLoadingInterstitial = true;
    m.interstitialAdapter->loadInterstitial();
}

void AdManager::showInterstitialAd(engine::Engine& engine, std::function<void()> finishCallback) {
    if (!isInterstitialAdReady(engine)) {
        if (finishCallback) finishCallback();
        return;
    }
    instance(engine).showInterstitial(std::move(finishCallback));
}

bool AdManager::isRewardedAdReady(engine::Engine& engine) {
    AdManager& m = instance(engine);
    return m.rewardedAdapter && m.rewardedAdapter->isRewardedReady();
}

void AdManager::loadRewardedAd(engine::Engine& engine) {
    AdManager& m = instance(engine);
    // There is no loading flag for rewarded videos, so every call reaches the adapter.
    if (m.rewardedAdapter) m.rewardedAdapter->loadRewarded();
}

void AdManager::showRewardedVideo(engine::Engine& engine, std::function<void(bool)> callback) {
    if (isRewardedAdReady(engine)) instance(engine).showRewarded(std::move(callback));
}

void AdManager::showRewardedVideoValidated(engine::Engine& engine, std::function<void()> onSuccess,
                                           std::function<void()> onFailed) {
    // Checked here because showRewardedVideo would return silently, leaving the player without an
    // answer.
    if (!isRewardedAdReady(engine)) {
        CanvasGlobal::showToast(kNoAdsToast, kNoAdsToastSeconds);
        return;
    }
    showRewardedVideo(engine,
                      [onSuccess = std::move(onSuccess), onFailed = std::move(onFailed)](bool earned) {
                          const std::function<void()>& action = earned ? onSuccess : onFailed;
                          if (action) action();
                      });
}

void AdManager::showPlacedRewardedVideo(engine::Engine& engine, std::string_view itemId,
                                        std::function<void()> onSuccess, std::function<void()> onFailed) {
    AnalyticHelper::logEventRequestWatchRewardedAd(engine, itemId);
    showRewardedVideoValidated(
        engine,
        [&engine, item = std::string(itemId), onSuccess = std::move(onSuccess)] {
            if (onSuccess) onSuccess();
            AnalyticHelper::logEventWatchRewardedAdSuccess(engine, item);
        },
        std::move(onFailed));
}

void AdManager::displayBanner(engine::Engine& engine) {
    AdManager& m = instance(engine);
    // Needs a banner that has already been shown once, whereas hideBanner only needs an adapter.
    if (m.bannerAdapter && m.isLoadedBanner) m.bannerAdapter->displayBanner();
}

void AdManager::hideBanner(engine::Engine& engine) {
    AdManager& m = instance(engine);
    if (m.bannerAdapter) m.bannerAdapter->hideBanner();
}

bool AdManager::isBannerAdLoaded(engine::Engine& engine) {
    return instance(engine).isLoadedBanner;
}

void AdManager::loadAndShowBannerAd(engine::Engine& engine, std::function<void()> onShow) {
    AdManager& m = instance(engine);
    // A request refused here drops its onShow without running it; the action of the load in
    // progress stays in place.
    if (!m.bannerAdapter || m.isLoadingBanner) return;
    m.bannerAdPresentCallback = std::move(onShow);
    m.isLoadingBanner = true;
    m.bannerAdapter->loadAndShowBanner();
}

} // namespace Quorvin

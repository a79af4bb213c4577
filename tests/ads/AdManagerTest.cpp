// The ad manager over a scripted ad SDK (or scripted adapters): the start-up, every ending of a
// rewarded video and of an interstitial, the time-outs and the sound they pause, the priority
// chain and its fallback, the shared adapter, the banner, and the analytics each path sends.

#include "ads/AdManager.h"
#include "ads/BannerAdRemover.h"
#include "ads/SimpleAdAdapter.h"
#include "app/InitScript.h"
#include "app/popups/CanvasGlobal.h"
#include "app/popups/Toast.h"
#include "app/sound/SoundManager.h"
#include "core/events/GameEvents.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/audio/AudioMixer.h"
#include "engine/ui/Text.h"
#include "platform/AnalyticsService.h"
#include "platform/ScriptedSimpleSDK.h"
#include "support/JsonLines.h"
#include "support/ParamName.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <ostream>
#include <utility>
#include <vector>

using namespace Quorvin;
namespace GameCore = Tessal::GameCore;
using Notice = ScriptedSimpleSDK::RewardNotice;

namespace {

// Counts the ad pause the bus announces.
class AdActionLog : public GameCore::EventListener<GameCore::AdActionEvent> {
public:
    // Subscribed for as long as it lives: the bus is handed a pointer to this object, so the
    // destructor has to take it back.
    AdActionLog() { GameCore::EventManager::AddListener<GameCore::AdActionEvent>(this); }
    ~AdActionLog() override { GameCore::EventManager::RemoveListener<GameCore::AdActionEvent>(this); }
    void OnEvent(GameCore::AdActionEvent e) override {
        (e.adAction == GameCore::AdActionEvent::AdAction::Show ? shows : hides)++;
    }
    int shows = 0, hides = 0;
};

// An adapter whose loads and reports the test drives.
class ScriptedAdAdapter : public AdAdapter {
public:
    explicit ScriptedAdAdapter(int service) : service(service) {}
    int service;
    // One answer for both formats. Loads, shows and reports leave it alone, so a test that needs
    // an adapter with nothing to show must clear it by hand.
    bool ready = true;
    // Tests read this after the manager has let the adapter go, which works because the fixture's
    // `made` list still owns it.
    bool destroyed = false;
    int interstitialLoads = 0, rewardedLoads = 0, interstitialShows = 0, rewardedShows = 0;

    void destroy() override {
        destroyed = true;
        AdAdapter::destroy();
    }
    // Loads and shows are counted and do nothing else. An advert shown here stays pending until
    // the test calls Report or the manager gives it up.
    bool isInterstitialReady() override { return ready; }
    void loadInterstitial() override { ++interstitialLoads; }
    void showInterstitial() override { ++interstitialShows; }
    bool isRewardedReady() override { return ready; }
    void loadRewarded() override { ++rewardedLoads; }
    void showRewarded() override { ++rewardedShows; }

    // Stands in for the SDK's notices: the status goes to the callback held for that format. The
    // message of a load failure turns up as "error=" in the analytics line.
    void Report(AdFormat format, AdStatus status, const std::string& message = {}) {
        switch (format) {
        case AdFormat::Interstitial:
            report(interstitialCallback, status, message);
            break;
        case AdFormat::Rewarded:
            report(rewardedCallback, status, message);
            break;
        case AdFormat::Banner:
            report(bannerCallback, status, message);
            break;
        }
    }
};

// Each test has its own engine, scripted SDK and temporary directory, and moves the simulated time
// itself through Frames, Started or engine.RunFor. The manager acts on a report in a later frame,
// so a test must step at least once between a report and the check of its effect.
class AdManagerTest : public ::testing::Test {
protected:
    // The installed SDK and the analytics flag are global. Both are set before a test creates its
    // manager and undone in TearDown, or they would carry over into the next test.
    void SetUp() override {
        SimpleSDK::Install(sdk);
        InitScript::analyticsAvailable = true;
        SoundManager::Create(engine.world());
    }
    void TearDown() override {
        SimpleSDK::Install(nullptr);
        InitScript::analyticsAvailable = false;
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.StepFixed();
    }
    // The manager as the game starts it, its adapters chosen.
    AdManager& Started() {
        AdManager& manager = AdManager::instance(engine);
        // The extra 0.05 s puts the clock past the delayed set-up and not on its edge, so callers
        // find the adapters chosen.
        engine.RunFor(AdManager::kSetUpDelay + 0.05);
        return manager;
    }
    // A manager without the start-up, its adapters made by the test.
    AdManager& Bare(std::vector<int> servicesWithAdapters) {
        // With no start-up, no adapter is chosen and no load is due until the test calls
        // chooseAdapter or startupInit.
        AdManager& manager = engine.world().CreateObject("AdManager").AddComponent<AdManager>();
        // The manager keeps this function after Bare has returned, so the list of services is
        // captured by value. Each adapter is also noted in `made`, in the order of making,
        // including those the manager drops at once.
        manager.createAdapter = [this, servicesWithAdapters](int id) -> std::shared_ptr<AdAdapter> {
            for (int s : servicesWithAdapters)
                if (s == id) {
                    auto adapter = std::make_shared<ScriptedAdAdapter>(id);
                    made.push_back(adapter);
                    return adapter;
                }
            return nullptr;
        };
        return manager;
    }
    // Gives null for a missing adapter as well as for one of another type, so one check covers
    // both.
    ScriptedAdAdapter* Scripted(const std::shared_ptr<AdAdapter>& adapter) {
        return dynamic_cast<ScriptedAdAdapter*>(adapter.get());
    }
    float MasterVolume() { return engine.Service<engine::AudioMixer>().masterVolume(); }

    std::vector<nlohmann::ordered_json> Analytics() {
        return testing_support::ReadJsonLines(dir.Path() / AnalyticsService::kFileName);
    }
    // "name key=value ..." of every analytics event, in order.
    std::vector<std::string> AnalyticsLines() {
        // Parameters keep the order they have in the file, because the JSON type is the ordered
        // one. An event show_ad with service SimpleSDK and format Rewarded becomes "show_ad
        // service=SimpleSDK format=Rewarded". A parameter that is not a string would make get
        // throw and fail the test.
        std::vector<std::string> out;
        for (const auto& line : Analytics()) {
            std::string text = line["name"].get<std::string>();
            for (const auto& [key, value] : line["params"].items())
                text += " " + key + "=" + value.get<std::string>();
            out.push_back(text);
        }
        return out;
    }

    // Declared before the engine because the engine's configuration takes its path. Members are
    // destroyed in reverse, so the directory also outlasts the engine.
    testing_support::TempDir dir{"ad-manager"};
    engine::Engine engine{engine::EngineConfig{3, TESSAL_RESOURCE_DIR, dir.Path()}};
    std::shared_ptr<ScriptedSimpleSDK> sdk = std::make_shared<ScriptedSimpleSDK>();
    std::vector<std::shared_ptr<ScriptedAdAdapter>> made;
    AdActionLog adActions;
};

} // namespace

TEST_F(AdManagerTest, StartsOnFirstUseAndChoosesTheSdkForEveryFormatASecondLater) {
    AdManager& manager = AdManager::instance(engine);
    EXPECT_EQ(&AdManager::instance(engine), &manager) << "one manager";
    EXPECT_EQ(manager.gameObject().name(), "AdManager");
    // This step and the next bracket the delay: at 0.9 s there must be no adapter, and by 1.1 s
    // there must be one.
    engine.RunFor(0.9);
    EXPECT_FALSE(AdManager::isRewardedAdReady(engine)) << "no adapter before the delayed set-up";
    engine.RunFor(0.2);
    EXPECT_TRUE(AdManager::isRewardedAdReady(engine));
    EXPECT_TRUE(AdManager::isInterstitialAdReady(engine));
    EXPECT_EQ(manager.interstitialPriority, 3);
    EXPECT_EQ(manager.rewardedServiceName, "SimpleSDK");
    EXPECT_EQ(manager.bannerServiceName, "SimpleSDK");
    ASSERT_NE(dynamic_cast<SimpleAdAdapter*>(manager.rewardedAdapter.get()), nullptr);
    EXPECT_EQ(manager.interstitialAdapter, manager.rewardedAdapter) << "one service, one adapter";
    EXPECT_EQ(manager.bannerAdapter, manager.rewardedAdapter);

    engine.scenes().Register("Other", [](engine::Engine&) {});
    engine.scenes().LoadScene("Other");
    Frames(2);
    // existing() is asked and not instance(), which could create a new manager and so hide that
    // the first one was lost.
    EXPECT_EQ(AdManager::existing(), &manager) << "the manager survives scene loads";
}

TEST_F(AdManagerTest, AWatchedRewardedVideoPaysOnceMutesWhileItPlaysAndReportsItsShow) {
    Started();
    int successes = 0, failures = 0;
    AdManager::showRewardedVideoValidated(
        engine, [&] { ++successes; }, [&] { ++failures; });
    EXPECT_EQ(sdk->shownRewards, std::vector<std::string>{"test"});
    // The pause is announced and the volume is at 0 inside the show call itself, before a frame
    // has run.
    EXPECT_EQ(adActions.shows, 1);
    EXPECT_EQ(MasterVolume(), 0);
    sdk->FinishShownAd(); // reward, then close, as our house adverts send them
    EXPECT_EQ(successes, 0) << "acted upon a frame later";
    Frames(1);
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(adActions.hides, 1);
    EXPECT_EQ(MasterVolume(), 1);
    // Three more seconds would bring out a second payment or a failure that follows the reward.
    // The sum counts both actions, so either would make it 2.
    engine.RunFor(3);
    EXPECT_EQ(successes + failures, 1);
    EXPECT_EQ(AnalyticsLines(), std::vector<std::string>{"show_ad service=SimpleSDK format=Rewarded"});
}

// How a rewarded video ends: the notices the SDK sends (each after a pause of the given seconds),
// and whether the player is paid. Every ending runs exactly one of the two actions, raises Hide
// once and gives the sound back.
struct RewardEnding {
    const char* name;
    // Set for NeverAppears: the show is requested as usual, but the manager then waits for
    // kShowAppearTimeout and not for kShowEndTimeout.
    bool showsSilently;
    // The pauses add up: {2, Closed}, {0.5, Earned} sends the close 2 s after the show and the
    // reward at 2.5 s.
    std::vector<std::pair<double, Notice>> notices;
    bool paid;
    double endsAfter; // seconds from the show by which the ending must have run
    double notBefore; // ... and before which it must not have (0: not looked at)
};
// GoogleTest finds this overload by the argument's type and prints the case's name in its messages
// in place of the raw bytes of the struct.
void PrintTo(const RewardEnding& c, std::ostream* os) {
    *os << c.name;
}

class RewardedEndings : public AdManagerTest, public ::testing::WithParamInterface<RewardEnding> {};

TEST_P(RewardedEndings, RunExactlyOneActionAndLiftTheMute) {
    const RewardEnding& c = GetParam();
    Started();
    // Has to be set before the show, which is where the scripted SDK needs it.
    sdk->showsSilently = c.showsSilently;
    int successes = 0, failures = 0;
    AdManager::showRewardedVideoValidated(
        engine, [&] { ++successes; }, [&] { ++failures; });
    ASSERT_EQ(adActions.shows, 1);
    // The zero point for endsAfter and notBefore. Later steps subtract the time already spent
    // since this moment, so cases with different pauses can share one test body.
    const double shownAt = engine.time().unscaledTime;
    for (const auto& [pause, notice] : c.notices) {
        engine.RunFor(pause);
        sdk->SendRewardNotice(notice);
    }
    if (c.notBefore > 0) {
        // Stops 0.1 s short of notBefore. In ClosedEarly 2 s have passed by now, so this runs for
        // kLateRewardGrace - 0.15 s, and the grace must still be holding the failure back.
        engine.RunFor(c.notBefore - (engine.time().unscaledTime - shownAt) - 0.1);
        EXPECT_EQ(successes + failures, 0) << "ended too early";
        EXPECT_EQ(MasterVolume(), 0) << "the advert still plays";
    }
    // Runs what is left of the case's time: RewardThenClose has used 2 of its 2.1 s, which leaves
    // 0.1 s for the manager to act.
    engine.RunFor(c.endsAfter - (engine.time().unscaledTime - shownAt));
    EXPECT_EQ(successes, c.paid ? 1 : 0);
    EXPECT_EQ(failures, c.paid ? 0 : 1);
    EXPECT_EQ(adActions.hides, 1);
    EXPECT_EQ(MasterVolume(), 1);
    // Whatever the SDK says later changes nothing.
    sdk->SendRewardNotice(Notice::Earned);
    // A reward followed by a close is the order that pays, so these two would show a show that is
    // still open. Running past kShowEndTimeout then gives a timer left over from the show the time
    // to fire.
    sdk->SendRewardNotice(Notice::Closed);
    engine.RunFor(AdManager::kShowEndTimeout + 1);
    EXPECT_EQ(successes + failures, 1);
    EXPECT_EQ(adActions.hides, 1);
}

// A close without a reward is not final at once. The manager waits for kLateRewardGrace, so
// ClosedEarly fails when that has run out, while the reward 0.5 s after the close in
// RewardAfterItsClose is still paid. A play failure gets no such grace and must end within 0.1 s.
// The last two cases send no notice at all and end by time-out.
INSTANTIATE_TEST_SUITE_P(
    Notices, RewardedEndings,
    ::testing::Values(
        RewardEnding{"RewardThenClose", false, {{2, Notice::Earned}, {0, Notice::Closed}}, true, 2.1, 0},
        RewardEnding{"ClosedEarly",
                     false,
                     {{2, Notice::Closed}},
                     false,
                     2 + AdManager::kLateRewardGrace + 0.1,
                     2 + AdManager::kLateRewardGrace - 0.05},
        RewardEnding{"FailsToPlay", false, {{0, Notice::PlayFailed}}, false, 0.1, 0},
        RewardEnding{"RewardedTwice",
                     false,
                     {{2, Notice::Earned}, {0, Notice::Earned}, {0.5, Notice::Earned}, {0, Notice::Closed}},
                     true,
                     2.6,
                     0},
        RewardEnding{
            "RewardAfterItsClose", false, {{2, Notice::Closed}, {0.5, Notice::Earned}}, true, 2.6, 0},
        RewardEnding{
            "NeverEnds", false, {}, false, AdManager::kShowEndTimeout + 0.1, AdManager::kShowEndTimeout},
        RewardEnding{"NeverAppears",
                     true,
                     {},
                     false,
                     AdManager::kShowAppearTimeout + 0.1,
                     AdManager::kShowAppearTimeout}),
    testing_support::ByName{});

TEST_F(AdManagerTest, NoRewardedVideoReadyToastsAndRunsNeitherAction) {
    // The toast is read from this canvas, so it has to exist before the show is asked for.
    CanvasGlobal& canvas = CanvasGlobal::Create(engine.world());
    Started();
    sdk->rewardReady = false;
    int actions = 0;
    AdManager::showRewardedVideoValidated(
        engine, [&] { ++actions; }, [&] { ++actions; });
    int plainCalls = 0;
    AdManager::showRewardedVideo(engine, [&](bool) { ++plainCalls; });
    // Runs past the end time-out so that an action held back by a timer would be counted as well.
    // The callback of the plain form takes a bool, yet it is not called with false here: having no
    // video is not a failed show.
    engine.RunFor(AdManager::kShowEndTimeout + 1);
    EXPECT_EQ(actions + plainCalls, 0);
    EXPECT_TRUE(sdk->shownRewards.empty());
    EXPECT_EQ(adActions.shows, 0);
    ASSERT_TRUE(canvas.toast);
    EXPECT_EQ(canvas.toast->textMessage->text(), "No more ads are available, please try again later!");
    EXPECT_TRUE(AnalyticsLines().empty());
}

TEST_F(AdManagerTest, ARewardedLoadFailureIsReportedAndLeavesTheDefaultChainWithoutVideos) {
    CanvasGlobal::Create(engine.world());
    AdManager& manager = Bare({3});
    // One digit makes a chain of one service. With factor 1 the digit is 3; after the failure the
    // factor is 10 and 3 / 10 leaves 0, which is no service.
    manager.rewardedPriority = 3;
    manager.chooseAdapter(AdFormat::Rewarded);
    ScriptedAdAdapter* first = Scripted(manager.rewardedAdapter);
    ASSERT_NE(first, nullptr);
    first->Report(AdFormat::Rewarded, AdStatus::LoadFailed, "no fill");
    EXPECT_TRUE(AdManager::isRewardedAdReady(engine)) << "acted upon a frame later";
    Frames(1);
    EXPECT_TRUE(first->destroyed);
    EXPECT_FALSE(AdManager::isRewardedAdReady(engine));
    EXPECT_EQ(manager.rewardedFactor, 10);
    int actions = 0;
    AdManager::showRewardedVideoValidated(
        engine, [&] { ++actions; }, [&] { ++actions; });
    engine.RunFor(1);
    EXPECT_EQ(actions, 0);
    // The scripted adapter still answers that it is ready, so a count of zero shows that the
    // manager no longer asks it.
    EXPECT_EQ(first->rewardedShows, 0);
    EXPECT_EQ(AnalyticsLines(),
              std::vector<std::string>{"load_ad_failed service=SimpleSDK format=Rewarded error=no fill"});
}

TEST_F(AdManagerTest, APlacedVideoSendsItsRequestOnceAndItsSuccessOnlyWhenPaid) {
    Started();
    int paid = 0;
    // The failure action may be null; the second video below ends on that path.
    AdManager::showPlacedRewardedVideo(
        engine, "coin_free", [&] { ++paid; }, nullptr);
    sdk->FinishShownAd();
    Frames(1);
    EXPECT_EQ(paid, 1);
    // With this outcome the SDK ends the next show by itself, so no FinishShownAd follows.
    sdk->rewardOutcome = ScriptedSimpleSDK::Outcome::FailsToPlay;
    AdManager::showPlacedRewardedVideo(
        engine, "card_reward", [&] { ++paid; }, nullptr);
    Frames(2);
    EXPECT_EQ(paid, 1);
    // The video that fails to play has its show_ad line too: the event marks a show that was
    // requested, and the success line is what tells a paid one from it.
    EXPECT_EQ(AnalyticsLines(), (std::vector<std::string>{
                                    "request_watch_rewarded_ad item_id=coin_free",
                                    "show_ad service=SimpleSDK format=Rewarded",
                                    "watch_rewarded_ad_success item_id=coin_free",
                                    "request_watch_rewarded_ad item_id=card_reward",
                                    "show_ad service=SimpleSDK format=Rewarded",
                                }));
}

TEST_F(AdManagerTest, AnInterstitialFinishesAfterItsCloseAndWithNoneReadyAtOnce) {
    Started();
    sdk->interstitialReady = false;
    int finished = 0;
    AdManager::showInterstitialAd(engine, [&] { ++finished; });
    // Checked with no frame in between: without an advert the finish action runs inside the call.
    EXPECT_EQ(finished, 1) << "a caller never waits for an advert that is not there";
    EXPECT_EQ(adActions.shows, 0);

    sdk->interstitialReady = true;
    AdManager::showInterstitialAd(engine, [&] { ++finished; });
    EXPECT_EQ(sdk->shownInterstitials, std::vector<std::string>{"test"});
    EXPECT_EQ(MasterVolume(), 0);
    // Five seconds without a close leave the action waiting, so it is the close and the frame
    // after it that run it.
    engine.RunFor(5);
    EXPECT_EQ(finished, 1);
    sdk->FinishShownAd();
    Frames(1);
    EXPECT_EQ(finished, 2);
    EXPECT_EQ(adActions.hides, 1);
    EXPECT_EQ(MasterVolume(), 1);
    // One line for two requests, because the first one showed nothing.
    EXPECT_EQ(AnalyticsLines(), std::vector<std::string>{"show_ad service=SimpleSDK format=Interstitial"});
}

TEST_F(AdManagerTest, ASecondInterstitialWhileOneIsPendingReplacesItsFinishAction) {
    Started();
    int first = 0, second = 0;
    AdManager::showInterstitialAd(engine, [&] { ++first; });
    AdManager::showInterstitialAd(engine, [&] { ++second; });
    sdk->FinishShownAd();
    // One close answers two shows, and then the whole time-out passes. The first action must not
    // come back through a timer of its own show, and the volume must return to 1 although the
    // sound was paused twice.
    engine.RunFor(AdManager::kShowEndTimeout + 1);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(MasterVolume(), 1);
}

// An interstitial has no failure notice: one that never appears, or never closes, is given up.
struct InterstitialTimeout {
    const char* name;
    bool showsSilently;
    // Seconds from the show. The test looks 0.2 s before this moment and 0.2 s after it.
    double givenUpAfter;
};
void PrintTo(const InterstitialTimeout& c, std::ostream* os) {
    *os << c.name;
}
class InterstitialTimeouts : public AdManagerTest,
                             public ::testing::WithParamInterface<InterstitialTimeout> {};

TEST_P(InterstitialTimeouts, RunTheFinishActionAndGiveTheSoundBack) {
    const InterstitialTimeout& c = GetParam();
    Started();
    SoundManager& sound = *SoundManager::instance();
    // The music has to be playing before the show; otherwise the checks that it stops for the
    // advert and starts again afterwards would prove nothing.
    sound.playMusic(sound.bgm, true);
    sdk->showsSilently = c.showsSilently;
    int finished = 0;
    AdManager::showInterstitialAd(engine, [&] { ++finished; });
    engine.RunFor(c.givenUpAfter - 0.2);
    EXPECT_EQ(finished, 0);
    // The music source itself is stopped, in addition to the master volume being 0, so both have
    // to be given back.
    EXPECT_FALSE(sound.musicSource->isPlaying());
    EXPECT_EQ(MasterVolume(), 0);
    engine.RunFor(0.4);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(adActions.hides, 1);
    EXPECT_EQ(MasterVolume(), 1);
    EXPECT_TRUE(sound.musicSource->isPlaying());
    sdk->FinishShownAd(); // a close long after changes nothing
    Frames(2);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(adActions.hides, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Shows, InterstitialTimeouts,
    ::testing::Values(InterstitialTimeout{"NeverAppears", true, AdManager::kShowAppearTimeout},
                      InterstitialTimeout{"NeverCloses", false, AdManager::kShowEndTimeout}),
    testing_support::ByName{});

TEST_F(AdManagerTest, InterstitialsLoadThirtySecondsAfterTheStartAndAfterEachClose) {
    AdManager& manager = Bare({3});
    manager.startupInit();
    engine.RunFor(AdManager::kSetUpDelay + 0.05);
    ScriptedAdAdapter& adapter = *Scripted(manager.interstitialAdapter);
    EXPECT_EQ(adapter.rewardedLoads, 1) << "the set-up loads a rewarded video";
    // Cleared before the interstitial load falls due, so that the adapter has no advert when the
    // delay ends.
    adapter.ready = false;
    // The clock stands at kSetUpDelay + 0.05, so this step leads to 0.15 s before
    // kInterstitialLoadDelay and the next one to 0.15 s after it. The delay therefore counts from
    // startupInit and not from the set-up.
    engine.RunFor(AdManager::kInterstitialLoadDelay - AdManager::kSetUpDelay - 0.2);
    EXPECT_EQ(adapter.interstitialLoads, 0);
    engine.RunFor(0.3);
    EXPECT_EQ(adapter.interstitialLoads, 1);
    adapter.Report(AdFormat::Interstitial, AdStatus::LoadSucceeded);
    Frames(1);
    // The success report has to clear the flag that the load set.
    EXPECT_FALSE(manager.isLoadingInterstitial);
    // The show needs a ready advert, or there would be nothing to close. Its finish action may be
    // null.
    adapter.ready = true;
    AdManager::showInterstitialAd(engine, nullptr);
    adapter.Report(AdFormat::Interstitial, AdStatus::Closed);
    Frames(1);
    adapter.ready = false;
    // The delay starts afresh with the close: after one frame and this step the count is still 1,
    // and 0.3 s later the second load has been asked for.
    engine.RunFor(AdManager::kInterstitialLoadDelay - 0.2);
    EXPECT_EQ(adapter.interstitialLoads, 1);
    engine.RunFor(0.3);
    EXPECT_EQ(adapter.interstitialLoads, 2);
}

// The priority's digits, read from the lowest, are the services tried one load failure after
// another; here services 1 and 3 have adapters.
struct PriorityCase {
    const char* name;
    int priority;
    int failures;
    // The name outlives its adapter: when the chain runs out, the last service that was tried is
    // still named.
    const char* serviceName; // of the format after the failures
    int adapterService;      // the service of its adapter, 0 for none
    // Starts at 1 and grows tenfold with each load failure; priority / factor % 10 is the digit in
    // use.
    int64_t factor;
};
void PrintTo(const PriorityCase& c, std::ostream* os) {
    *os << c.name;
}
class PriorityChain : public AdManagerTest, public ::testing::WithParamInterface<PriorityCase> {};

TEST_P(PriorityChain, FallsBackOneDigitPerLoadFailure) {
    const PriorityCase& c = GetParam();
    AdManager& manager = Bare({1, 3});
    manager.rewardedPriority = c.priority;
    manager.chooseAdapter(AdFormat::Rewarded);
    for (int i = 0; i < c.failures; ++i) {
        // Fetched again in each round, because the failure before it has replaced the adapter.
        ScriptedAdAdapter* adapter = Scripted(manager.rewardedAdapter);
        // Guards the table as well: a case may not ask for more failures than its chain has
        // adapters.
        ASSERT_NE(adapter, nullptr) << "no adapter left to fail at failure " << i + 1;
        adapter->Report(AdFormat::Rewarded, AdStatus::LoadFailed, "no fill");
        Frames(1);
        EXPECT_TRUE(adapter->destroyed);
    }
    EXPECT_EQ(manager.rewardedServiceName, c.serviceName);
    EXPECT_EQ(manager.rewardedFactor, c.factor);
    ScriptedAdAdapter* now = Scripted(manager.rewardedAdapter);
    EXPECT_EQ(now ? now->service : 0, c.adapterService);
    EXPECT_EQ(AdManager::isRewardedAdReady(engine), c.adapterService != 0);
    // The load is checked after a fallback. In a case without failures chooseAdapter was called
    // directly, and this test makes no demand on loading there.
    if (c.failures > 0 && now) {
        EXPECT_EQ(now->rewardedLoads, 1) << "the next service loads at once";
    }
    // One load_ad_failed line for each failure and nothing else: moving to another service, or
    // finding none, sends no event.
    EXPECT_EQ(static_cast<int>(AnalyticsLines().size()), c.failures);
}

// Priority 13 gives 13 % 10 = 3 first, then 13 / 10 = 1, then 13 / 100 = 0, the end. In 103 the
// second digit is 0, so service 1 above it is not reached. In 23 the fallback lands on service 2,
// which has no adapter; nothing can then report a failure, so the factor stays at 10. In 33 the
// same service comes twice, the second time with a new adapter, as the first was destroyed.
INSTANTIATE_TEST_SUITE_P(
    Digits, PriorityChain,
    ::testing::Values(PriorityCase{"ThreeIsTheSdk", 3, 0, "SimpleSDK", 3, 1},
                      PriorityCase{"ThreeAfterAFailureIsNothing", 3, 1, "SimpleSDK", 0, 10},
                      PriorityCase{"ThirteenFallsBackToAdmob", 13, 1, "Admob", 1, 10},
                      PriorityCase{"ThirteenAfterBothFailed", 13, 2, "Admob", 0, 100},
                      PriorityCase{"ThirtyThreeTriesTheSdkAgain", 33, 1, "SimpleSDK", 3, 10},
                      PriorityCase{"TwoIsAServiceWithNoAdapter", 2, 0, "2", 0, 1},
                      PriorityCase{"TwentyThreeFallsToTheServiceWithNoAdapter", 23, 1, "2", 0, 10},
                      PriorityCase{"AZeroDigitEndsTheChain", 103, 1, "SimpleSDK", 0, 10},
                      PriorityCase{"ZeroIsNoService", 0, 0, "", 0, 1}),
    testing_support::ByName{});

TEST_F(AdManagerTest, OnlyTheSdkHasAnAdapterAndUnnamedServicesKeepTheirNumber) {
    for (int id : {0, 1, 2, 4, 9})
        EXPECT_EQ(AdManager::defaultAdapterFor(id), nullptr) << id;
    EXPECT_NE(dynamic_cast<SimpleAdAdapter*>(AdManager::defaultAdapterFor(3).get()), nullptr);
    // Service 0 has a name here, whereas a manager whose priority is 0 keeps an empty service name
    // because it found no digit to take.
    EXPECT_EQ(AdServiceName(0), "None");
    EXPECT_EQ(AdServiceName(1), "Admob");
    EXPECT_EQ(AdServiceName(2), "2");
    EXPECT_EQ(AdServiceName(3), "SimpleSDK");
}

TEST_F(AdManagerTest, TheSharedAdapterOutlivesEachFormatsFailureUntilTheLastOneLeavesIt) {
    AdManager& manager = Bare({3});
    manager.interstitialPriority = manager.rewardedPriority = manager.bannerPriority = 3;
    for (AdFormat f : {AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::Banner})
        manager.chooseAdapter(f);
    // The factory runs for each format before the manager sees that the service already has an
    // adapter in use. The later two are then let go, and `made` is what still holds them.
    ASSERT_EQ(made.size(), 3u) << "one made per format, two of them dropped for the first";
    ScriptedAdAdapter& shared = *Scripted(manager.interstitialAdapter);
    EXPECT_EQ(manager.rewardedAdapter.get(), &shared);
    EXPECT_EQ(manager.bannerAdapter.get(), &shared);

    // A failure detaches the format that reported it. The adapter is destroyed when its last user
    // leaves, so the order in this test is rewarded, interstitial, banner.
    shared.Report(AdFormat::Rewarded, AdStatus::LoadFailed, "no video");
    Frames(1);
    EXPECT_FALSE(shared.destroyed) << "the interstitial and the banner still use it";
    EXPECT_EQ(manager.rewardedAdapter, nullptr);
    // The interstitial still hears its adapter.
    int finished = 0;
    AdManager::showInterstitialAd(engine, [&] { ++finished; });
    shared.Report(AdFormat::Interstitial, AdStatus::Closed);
    Frames(1);
    EXPECT_EQ(finished, 1);
    // A report for the format that left the adapter is not heard.
    shared.Report(AdFormat::Rewarded, AdStatus::LoadFailed, "again");
    Frames(1);
    // Had the second report been heard, the factor would have gone on from 10 to 100.
    EXPECT_EQ(manager.rewardedFactor, 10);

    shared.Report(AdFormat::Interstitial, AdStatus::LoadFailed, "no interstitial");
    Frames(1);
    EXPECT_FALSE(shared.destroyed) << "the banner still uses it";
    // Set by hand because no banner load was started here. The failure must clear it: while a
    // banner counts as loading, further requests to load one are ignored.
    manager.isLoadingBanner = true;
    shared.Report(AdFormat::Banner, AdStatus::LoadFailed, "no banner");
    Frames(1);
    EXPECT_TRUE(shared.destroyed);
    EXPECT_FALSE(manager.isLoadingBanner);
    // There is no line for the report "again", which also shows that it was not heard.
    EXPECT_EQ(AnalyticsLines(),
              (std::vector<std::string>{
                  "load_ad_failed service=SimpleSDK format=Rewarded error=no video",
                  "show_ad service=SimpleSDK format=Interstitial",
                  "load_ad_failed service=SimpleSDK format=Interstitial error=no interstitial",
                  "load_ad_failed service=SimpleSDK format=Banner error=no banner",
              }));
}

TEST_F(AdManagerTest, TheBannerShowsOnceLoadedAndTheRemoverHidesItThreeTimes) {
    Started();
    int shown = 0;
    AdManager::displayBanner(engine);
    EXPECT_FALSE(sdk->bannerVisible) << "nothing to re-show before a banner was loaded";
    AdManager::loadAndShowBannerAd(engine, [&] { ++shown; });
    AdManager::loadAndShowBannerAd(engine, [&] { ++shown; }); // still loading: ignored
    // The second request did not reach the SDK, and its callback is dropped: `shown` is 1 after
    // the frame, not 2.
    EXPECT_EQ(sdk->bannerShows, 1);
    // The SDK has already been told to show the banner, but its report that it loaded is acted on
    // in the next frame.
    EXPECT_FALSE(AdManager::isBannerAdLoaded(engine));
    Frames(1);
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(AdManager::isBannerAdLoaded(engine));
    EXPECT_EQ(AnalyticsLines(), std::vector<std::string>{"show_ad service=SimpleSDK format=Banner"});

    engine.world().CreateObject("Screen").AddComponent<BannerAdRemover>();
    // The first hide comes within one frame of adding the remover.
    Frames(1);
    EXPECT_FALSE(sdk->bannerVisible);
    engine.RunFor(1.0);
    // Times count from the remover's start. The banner is shown again at 1 s and must be gone by
    // 2.1 s, then shown at 3 s and gone by 4.1 s. Each round lasts 1.1 + 0.9 = 2 s, which brings
    // the clock to the next value in the list.
    for (double at : {1.0, 3.0}) {
        AdManager::displayBanner(engine);
        EXPECT_TRUE(sdk->bannerVisible) << at;
        engine.RunFor(1.1);
        EXPECT_FALSE(sdk->bannerVisible) << "hidden again by " << at + 1.1;
        engine.RunFor(0.9);
    }
    // By now 5 s have passed and the three hides are used up, so a banner shown here must still be
    // visible 3 s later.
    AdManager::displayBanner(engine);
    engine.RunFor(3);
    EXPECT_TRUE(sdk->bannerVisible) << "the remover is done after four seconds";
}

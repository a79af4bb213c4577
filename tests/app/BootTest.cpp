/*
 * Checks how the game starts: how long the loading screen lasts, how it gives way to the game
 * scene, and what the root component sets up, stores and listens to. Most tests share a fixture
 * that registers the game's scenes and steps the engine by frames, so durations are measured on
 * the engine's clock. Some results are expected as soon as the root is added, others only after
 * frames have run. The coin balance, the no-ads flag and the analytics flag are static, so tests
 * set them before the root can change them.
 */
#include "app/GameScenes.h"
#include "app/InitScript.h"
#include "app/LoadingScene.h"
#include "app/SceneHelper.h"
#include "app/TransitionCover.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "meta/CoinHelper.h"
#include "meta/IAPHelper.h"
#include "platform/ScriptedSimpleSDK.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"
#include "support/ParamName.h"
#include "support/TempDir.h"

using namespace Quorvin;
using testing_support::EngineTest;

namespace {

class Boot : public EngineTest {
protected:
    void SetUp() override { RegisterGameScenes(engine); }
    // The installed SDK is static state: one left in place would reach the next test.
    void TearDown() override { SimpleSDK::Install(nullptr); }

    // Loads the loading scene with `extra` more objects to activate; returns the time (scaled
    // seconds since the load) at which the game scene was asked for.
    double LoadingSeconds(int extra) {
        engine.scenes().Register("Loading+", [extra](engine::Engine& e) {
            BuildLoadingScene(e);
            auto* loader = e.world().FindObjectsOfType<LoadingScene>().front();
            for (int i = 0; i < extra; ++i) {
                auto& o = e.world().CreateObject("extra");
                o.SetActive(false);
                loader->objectsToLoad.push_back(o.Self());
            }
        });
        engine.scenes().LoadScene("Loading+");
        // One frame passes before the clock is read, so that the measured time starts with the
        // scene in place.
        Frames(1);
        const double start = engine.time().time;
        for (int i = 0; i < 60 * 20; ++i) {
            // Looked up afresh each frame, because the loader goes away with its scene and a kept
            // pointer would dangle.
            auto loaders = engine.world().FindObjectsOfType<LoadingScene>();
            if (!loaders.empty() && loaders.front()->entered()) return engine.time().time - start;
            Frames(1);
        }
        // Not entered within 1200 frames, 20 seconds at 60 a second; -1 then fails the row's lower
        // bound.
        return -1;
    }
};

} // namespace

// Each row: the stored "sessions" before this start, extra objects to activate, the shortest and
// longest time the loading screen may take, the "sessions" stored after.
struct LoadingCase {
    const char* name;
    int storedSessions;
    int extraObjects;
    double atLeast, atMost;
    int sessionsAfter;
};
class LoadingTime : public Boot, public ::testing::WithParamInterface<LoadingCase> {};

TEST_P(LoadingTime, FollowsTheMinimumAndTheObjectCount) {
    const LoadingCase c = GetParam();
    // Zero leaves the key unset, so that row is a true first start and not a stored count of 0.
    if (c.storedSessions > 0) engine.prefs().SetInt("sessions", c.storedSessions);
    double seconds = LoadingSeconds(c.extraObjects);
    EXPECT_GE(seconds, c.atLeast);
    EXPECT_LE(seconds, c.atMost);
    EXPECT_EQ(engine.prefs().GetInt("sessions"), c.sessionsAfter);
}

// The rows expect the larger of a minimum (5 s on the first start, 3 s later) and 0.1 s per
// object. 59 extras and the scene's own one make 60 objects, so 6.0 s, with the bounds a little
// above. 2147483647 is the largest 32-bit int, so counting one more session would overflow.
INSTANTIATE_TEST_SUITE_P(Starts, LoadingTime,
                         ::testing::Values(LoadingCase{"FirstStartEver", 0, 0, 5.0, 5.2, 1},
                                           LoadingCase{"LaterStart", 4, 0, 3.0, 3.2, 5},
                                           // 60 objects: 0.1 s each
                                           LoadingCase{"SixtyObjects", 4, 59, 6.1, 6.2, 5},
                                           // the count stops at its end instead of wrapping
                                           LoadingCase{"CountAtItsEnd", 2147483647, 0, 3.0, 3.2, 2147483647}),
                         testing_support::ByName{});

TEST_F(Boot, TheGameSceneReplacesTheLoadingSceneAndTheRootSurvives) {
    engine.scenes().LoadScene(SceneHelper::SN_LOADING);
    engine.RunFor(6.0);
    EXPECT_EQ(engine.scenes().activeScene(), SceneHelper::SN_GAME);
    ASSERT_NE(InitScript::instance(), nullptr);
    EXPECT_TRUE(InitScript::instance()->booted());
    EXPECT_TRUE(engine.world().FindObjectsOfType<LoadingScene>().empty());
    EXPECT_NE(engine.prefs().GetInt("support_uuid"), 0);
}

// The loading canvas outlives its scene and fades out over 0.3 s while the game scene shows up.
TEST_F(Boot, TheLoadingCanvasFadesOutOverTheGameScene) {
    engine.scenes().LoadScene(SceneHelper::SN_LOADING);
    for (int i = 0; i < 60 * 10 && engine.scenes().activeScene() != SceneHelper::SN_GAME; ++i)
        Frames(1);
    ASSERT_EQ(engine.scenes().activeScene(), SceneHelper::SN_GAME);
    engine::GameObject* canvas = engine.world().Find("LoadingCanvas");
    ASSERT_NE(canvas, nullptr) << "the canvas must be kept across the scene load";
    auto* group = canvas->GetComponent<engine::ui::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_GT(group->alpha(), 0.9f);
    engine.RunFor(0.15);
    // Halfway through the 0.3 s fade. One frame moves alpha by about 0.056, so the margin covers
    // being a frame off.
    EXPECT_NEAR(group->alpha(), 0.5f, 0.08f);
    engine.RunFor(0.2);
    // After 0.35 s in all the fade is over, and the canvas must be gone from the world, not merely
    // transparent.
    EXPECT_EQ(engine.world().Find("LoadingCanvas"), nullptr);
}

TEST_F(Boot, TheRootSetsUpSettingsAndTweenRoom) {
    engine.world().CreateObject("root").AddComponent<InitScript>();
    // No frame has been stepped yet, so the root must do this work while it is being added.
    EXPECT_GE(engine::Tweens::Of(engine).Capacity().tweens, 300u);
    EXPECT_GE(engine::Tweens::Of(engine).Capacity().sequences, 100u);
    EXPECT_NE(engine.prefs().GetInt("support_uuid"), 0);
}

TEST_F(Boot, ASecondRootDestroysItselfAndKeepsTheFirst) {
    auto& first = engine.world().CreateObject("root").AddComponent<InitScript>();
    auto& second = engine.world().CreateObject("root again").AddComponent<InitScript>();
    // Taken before the frame runs: afterwards the reference points to a destroyed object, while
    // the handle can still be tested and reads false.
    auto secondObject = second.gameObject().Self();
    Frames(1);
    EXPECT_EQ(InitScript::instance(), &first);
    EXPECT_FALSE(secondObject);
}

TEST_F(Boot, AttributionFromTheAdSdkReachesTheRoot) {
    auto sdk = std::make_shared<ScriptedSimpleSDK>();
    // Installed before the root exists, because the root registers its listener with the SDK on
    // its first frame.
    SimpleSDK::Install(sdk);
    auto& root = engine.world().CreateObject("root").AddComponent<InitScript>();
    Frames(1); // Start registers the listener
    EXPECT_FALSE(root.attributionReceived());
    sdk->DeliverAttribution(AttributionInfo{"id", "organic", "", "", ""});
    EXPECT_TRUE(root.attributionReceived());
}

TEST_F(Boot, TransitionFadesInSwitchesWaitsAndFadesOut) {
    int built = 0;
    engine.scenes().Register("Next", [&](engine::Engine&) { ++built; });
    auto& root = engine.world().CreateObject("root").AddComponent<InitScript>();
    auto cover = root.transitionCover();
    bool switched = false;
    // Fade in for 0.5 s, hold for 0.5 s, fade out for 0.3 s. The checks fall at about 0.25 s (half
    // opaque), 0.55 s (switched and fully opaque), 1.2 s (partway out) and 1.5 s (hidden).
    SceneHelper::performSceneTransition("Next", 0.5f, 0.5f, 0.3f, [&] { switched = true; });
    EXPECT_TRUE(cover->shown());
    engine.RunFor(0.25);
    EXPECT_NEAR(cover->alpha(), 0.5f + 1.0f / 60, 0.02f);
    EXPECT_FALSE(switched);
    engine.RunFor(0.3);
    EXPECT_TRUE(switched);
    EXPECT_EQ(built, 1);
    EXPECT_FLOAT_EQ(cover->alpha(), 1.0f);
    engine.RunFor(0.5 + 0.15);
    EXPECT_LT(cover->alpha(), 0.6f);
    EXPECT_GT(cover->alpha(), 0.3f);
    engine.RunFor(0.3);
    EXPECT_FALSE(cover->shown());
}

TEST_F(Boot, TheRootReadsTheStoredCoinBalance) {
    CoinHelper::coins = 0;
    engine.securePrefs().SetLong(CoinHelper::KEY_COINS, 2750050);
    engine.world().CreateObject("root").AddComponent<InitScript>();
    EXPECT_EQ(CoinHelper::coins, 2750050);
    CoinHelper::coins = 0;
}

TEST_F(Boot, AnalyticsStaysOffWithNoPlaceToWriteAndSaysWhyOnce) {
    InitScript::analyticsAvailable = false;
    testing_support::LogCapture log;
    engine.world().CreateObject("root").AddComponent<InitScript>();
    // Well past the tenth of a second at which the gate opens when there is a data folder, so a
    // repeated report would have time to show in the count.
    engine.RunFor(0.5);
    EXPECT_FALSE(InitScript::analyticsAvailable);
    EXPECT_EQ(log.Occurrences("Could not resolve all analytics dependencies: NoDataFolder"), 1);
}

TEST(BootAnalytics, OpensTheGateAfterTheFirstTenthOfASecondWithADataFolder) {
    testing_support::TempDir dir{"boot-analytics"};
    engine::Engine engine{engine::EngineConfig{1, TESSAL_RESOURCE_DIR, dir.Path()}};
    RegisterGameScenes(engine);
    InitScript::analyticsAvailable = false;
    engine.world().CreateObject("root").AddComponent<InitScript>();
    // One frame is about 0.017 s, short of the tenth of a second; the 0.2 s that follow go past
    // it.
    engine.StepFixed();
    EXPECT_FALSE(InitScript::analyticsAvailable);
    engine.RunFor(0.2);
    EXPECT_TRUE(InitScript::analyticsAvailable);
    InitScript::analyticsAvailable = false;
}

TEST_F(Boot, TheNoAdsPurchaseIsStoredAndOtherProductsAreNot) {
    IAPHelper::isPurchasedNoAds = false;
    auto& root = engine.world().CreateObject("root").AddComponent<InitScript>();
    Tessal::GameCore::EventManager::TriggerEvent(
        Tessal::GameCore::PurchaseSuccessEvent{"lotusgem.coins_100"});
    EXPECT_FALSE(IAPHelper::isPurchasedNoAds);
    // The key must be absent altogether: a stored 0 would fail here too.
    EXPECT_FALSE(engine.securePrefs().HasKey("purchased_no_ads"));
    Tessal::GameCore::EventManager::TriggerEvent(
        Tessal::GameCore::PurchaseSuccessEvent{IAPHelper::PID_NO_ADS});
    EXPECT_TRUE(IAPHelper::isPurchasedNoAds);
    EXPECT_EQ(engine.securePrefs().GetInt("purchased_no_ads"), 1);
    // A disabled root no longer listens.
    IAPHelper::isPurchasedNoAds = false;
    root.SetEnabled(false);
    Tessal::GameCore::EventManager::TriggerEvent(
        Tessal::GameCore::PurchaseSuccessEvent{IAPHelper::PID_NO_ADS});
    EXPECT_FALSE(IAPHelper::isPurchasedNoAds);
}

// The whole game, headless, showing its desktop house adverts through the ad manager: a rewarded
// video watched to its end pays once and is counted in the analytics file once; one left early by
// its close button pays nothing; the sound is off while either plays and back afterwards.

#include "GameAppTestKit.h"
#include "ads/AdManager.h"
#include "app/GameApp.h"
#include "app/InitScript.h"
#include "app/SceneHelper.h"
#include "engine/audio/AudioMixer.h"
#include "engine/ui/Button.h"
#include "platform/AnalyticsService.h"
#include "platform/HouseAdSdk.h"
#include "platform/HouseAdView.h"
#include "support/JsonLines.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

using namespace Quorvin;

namespace {

class HouseAdGame : public ::testing::Test {
protected:
    static CommandLine Line(const std::filesystem::path& dataDir) {
        CommandLine line = game_app_testing::HeadlessLine(dataDir, 5, engine::LogLevel::Off);
        line.noDraw = true; // nothing here is looked at
        return line;
    }

    // The game up to its level, a rewarded video loaded.
    void SetUp() override {
        for (int i = 0; i < 60 * 12 && !(app.engine().scenes().activeScene() == SceneHelper::SN_GAME &&
                                         AdManager::isRewardedAdReady(app.engine()));
             ++i)
            app.engine().StepFixed();
        ASSERT_EQ(app.engine().scenes().activeScene(), SceneHelper::SN_GAME);
        ASSERT_TRUE(AdManager::isRewardedAdReady(app.engine()));
    }

    // The analytics gate is the run's: the next test starts closed.
    void TearDown() override { InitScript::analyticsAvailable = false; }

    void RunFor(double seconds) { app.engine().RunFor(seconds); }
    float MasterVolume() { return app.engine().Service<engine::AudioMixer>().masterVolume(); }
    HouseAdView& View() { return *app.engine().world().FindObjectsOfType<HouseAdView>().front(); }
    // How often each analytics event was written.
    std::map<std::string, int> AnalyticsCounts() {
        std::map<std::string, int> counts;
        for (const auto& line : testing_support::ReadJsonLines(dir.Path() / AnalyticsService::kFileName))
            if (line.contains("name")) ++counts[line["name"].get<std::string>()];
        return counts;
    }

    testing_support::TempDir dir{"house-ad-game"};
    GameApp app{Line(dir.Path())};
    int paid = 0, failed = 0;
};

} // namespace

TEST_F(HouseAdGame, AVideoWatchedToItsEndPaysOnceAndIsCountedOnce) {
    AdManager::showPlacedRewardedVideo(
        app.engine(), "coin_free", [&] { ++paid; }, [&] { ++failed; });
    RunFor(0.5);
    EXPECT_TRUE(View().advertShown());
    EXPECT_EQ(MasterVolume(), 0);
    RunFor(HouseAdSettings{}.rewardSeconds + 0.5); // a headless run closes it once it has paid
    EXPECT_FALSE(View().advertShown());
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(MasterVolume(), 1);
    RunFor(AdManager::kShowEndTimeout);
    EXPECT_EQ(paid + failed, 1);
    EXPECT_EQ(AnalyticsCounts(), (std::map<std::string, int>{
                                     {"request_watch_rewarded_ad", 1},
                                     {"show_ad", 1},
                                     {"watch_rewarded_ad_success", 1},
                                 }));
}

TEST_F(HouseAdGame, AVideoLeftEarlyByItsCloseButtonPaysNothingAndGivesTheSoundBack) {
    AdManager::showPlacedRewardedVideo(
        app.engine(), "coin_free", [&] { ++paid; }, [&] { ++failed; });
    RunFor(2);
    ASSERT_TRUE(View().closeShown());
    View().closeButton()->Click();
    RunFor(AdManager::kLateRewardGrace + 0.2);
    EXPECT_FALSE(View().advertShown());
    EXPECT_EQ(paid, 0);
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(MasterVolume(), 1);
    EXPECT_EQ(AnalyticsCounts(),
              (std::map<std::string, int>{{"request_watch_rewarded_ad", 1}, {"show_ad", 1}}));
}

// The lives on the level screen of the running game: counting down to the next life on the time
// chrony on loopback gives, and waiting with --ntp off. Review pictures in build/screenshots/.
#include "GameAppTestKit.h"

#include "app/GameApp.h"
#include "app/level/LevelScreenFrame.h"
#include "engine/World.h"
#include "meta/TrueTime.h"
#include "support/ChronyServer.h"
#include "support/TempDir.h"

#include <chrono>
#include <gtest/gtest.h>
#include <regex>
#include <thread>

using namespace Quorvin;
using namespace std::chrono_literals;

namespace {

class LevelLives : public ::testing::Test {
protected:
    testing_support::TempDir data{"level-lives"};
    std::unique_ptr<GameApp> app;

    // The game started with these extra flags on a profile holding two of five lives, the next due
    // in twelve minutes by this machine's clock.
    void Start(std::vector<std::string> flags) {
        game_app_testing::StoreProfileShortOfLives(data.Path(), 2, engine::DateTime::UtcNow() + 12min);
        std::vector<std::string> args{"--headless",         "--seed",      "5",      "--data-dir",
                                      data.Path().string(), "--log-level", "warning"};
        args.insert(args.end(), flags.begin(), flags.end());
        ParseResult parsed = ParseCommandLine(args);
        ASSERT_TRUE(parsed.line) << parsed.error;
        parsed.line->resourceDir = TESSAL_RESOURCE_DIR;
        app = std::make_unique<GameApp>(*parsed.line);
        Frames(420); // past the loading screen
        ASSERT_EQ(app->engine().scenes().activeScene(), "Game");
    }
    void TearDown() override { app.reset(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            app->engine().StepFixed();
    }
    std::string Shown(std::string_view name) {
        auto frames = app->engine().world().FindObjectsOfType<LevelScreenFrame>();
        return frames.size() == 1 ? game_app_testing::TextOf(frames.front()->gameObject(), name)
                                  : "(no frame)";
    }
};

TEST_F(LevelLives, CountDownToTheNextLifeOnTheTrustedClock) {
    testing_support::ChronyServer chrony;
    if (!chrony.running()) GTEST_SKIP() << chrony.problem();
    Start({"--ntp", chrony.address()});
    // The answer comes from a worker thread: frames go on until it is in.
    for (int i = 0; i < 500 && !TrueTime::IsKnown(); ++i) {
        Frames(1);
        std::this_thread::sleep_for(10ms);
    }
    ASSERT_TRUE(TrueTime::IsKnown());
    Frames(20);
    EXPECT_EQ(Shown("TextLives"), "2");
    const std::string timer = Shown("TextLifeTimer");
    EXPECT_TRUE(std::regex_match(timer, std::regex(R"(00:1[01]:\d\d)"))) << timer;
    game_app_testing::ReviewShot(app->engine(), "level-lives.png");
}

TEST_F(LevelLives, WithTheClockOffTheyWaitAndTheLevelPlaysOn) {
    Start({"--ntp", "off"});
    EXPECT_EQ(Shown("TextLives"), "2");
    EXPECT_EQ(Shown("TextLifeTimer"), "...");
    EXPECT_EQ(Shown("TextLevel"), "Level 1");
    game_app_testing::ReviewShot(app->engine(), "level-lives-waiting.png");
}

} // namespace

#include "GameAppTestKit.h"
#include "app/GameApp.h"
#include "support/TempDir.h"

#include <chrono>
#include <cmath>
#include <gtest/gtest.h>

using namespace Quorvin;

// A headless run steps 1/60 s of game a frame, far faster than the clock on the wall; the play time
// it records at quit is the wall's. (A run slower than its game time would record less than its
// frames too, so the check holds on a busy machine.)
TEST(PlayTimeGame, AHeadlessRunRecordsWallTimeNotItsFrames) {
    testing_support::TempDir dir{"play-time"};
    CommandLine line = game_app_testing::HeadlessLine(dir.Path(), 3, engine::LogLevel::Off);
    line.noDraw = true;
    line.frames = 60 * 60; // a minute of game
    const auto started = std::chrono::steady_clock::now();
    int recorded = -1;
    {
        GameApp app(line);
        ASSERT_EQ(app.Run(), 0);
        recorded = app.engine().securePrefs().GetInt("or_online_time", -1);
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    EXPECT_GE(recorded, 0);
    EXPECT_LE(recorded, static_cast<int>(std::ceil(wall))) << "the run took " << wall << " s of wall time";
}

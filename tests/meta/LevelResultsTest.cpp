// The kit's level sessions write their ends into the player's record through the hooks the profile
// installs: the real game, headless, plays a shipped level to each end.
#include "app/GameApp.h"
#include "core/session/LevelRule.h"
#include "core/session/SessionAssistant.h"
#include "core/session/SessionInfo.h"
#include "meta/CurrentUser.h"
#include "meta/UserUtils.h"
#include "support/LogCapture.h"
#include "support/ParamName.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace {

using namespace Quorvin;
using Tessal::GameCore::PlayingMode;
using Tessal::GameCore::SessionInfo;

enum class End { Won, Lost, Left };

struct EndCase {
    const char* name;
    End end;
    User::LevelStatistic statistic; // of the level after it
    int lives;
    const char* event;
};

// Runs the whole game without a window on level 2, in a data directory of its own, so the player's
// record starts empty. The directory is declared before the game and therefore outlives it.
class LevelResults : public ::testing::TestWithParam<EndCase> {
protected:
    testing_support::TempDir dir{"results"};
    std::unique_ptr<GameApp> app;

    void SetUp() override {
        CommandLine line;
        line.headless = true;
        line.noDraw = true;
        line.seed = 5;
        line.level = 2;
        line.dataDir = dir.Path().string();
        line.resourceDir = TESSAL_RESOURCE_DIR;
        line.logLevel = engine::LogLevel::Warning;
        app = std::make_unique<GameApp>(line);
    }
    void TearDown() override { app.reset(); }
    // Steps the game until the level waits for a move. Gives up after 1200 frames, so a level that
    // never gets there fails the test instead of hanging it.
    bool RunUntilWaiting() {
        for (int i = 0; i < 1200; ++i) {
            app->engine().StepFixed();
            auto session = SessionInfo::current;
            // In the first frames there may be no session yet, or one without a rule.
            if (session && session->rule && session->rule->mode == PlayingMode::Wait) return true;
        }
        return false;
    }
};

TEST_P(LevelResults, AreWrittenIntoTheLevelsStatistic) {
    const EndCase& c = GetParam();
    ASSERT_TRUE(RunUntilWaiting());
    ASSERT_TRUE(CurrentUser::main());
    SessionInfo& session = *SessionInfo::current;
    // Set by hand, as no move is played; only a win may turn it into the best score.
    session.score = 120;
    // Opened before the level ends so that the message about the end is caught.
    testing_support::LogCapture log;
    if (c.end == End::Left)
        Tessal::GameCore::SessionAssistant::main()->Quit();
    else
        c.end == End::Won ? session.rule->Complete() : session.rule->Fail();
    // A few frames for the end of the session to reach the record and the store.
    for (int i = 0; i < 5; ++i)
        app->engine().StepFixed();

    CurrentUser& user = *CurrentUser::main();
    // The 2 is the level given on the command line in SetUp; at() throws if that level has no
    // record.
    EXPECT_EQ(user.sessions.at(2), c.statistic);
    EXPECT_EQ(user.sessionCount, 1);
    EXPECT_EQ(user.Get(ItemID::life), c.lives);
    // Saved: the store holds the same record.
    auto stored = UserUtils::Parse(app->engine().prefs().GetString(UserUtils::userSaveKey));
    EXPECT_EQ(stored->sessions.at(2), c.statistic);
    EXPECT_EQ(stored->Get(ItemID::life), c.lives);
    EXPECT_TRUE(log.Contains(c.event)) << c.event;
}

// The five numbers are the best score, the sessions, and how many of them were won, lost and left.
// Losing and leaving both keep the best score at 0 despite the 120 points, and both cost one of
// the five lives, while a win costs none.
INSTANTIATE_TEST_SUITE_P(
    Ends, LevelResults,
    ::testing::Values(
        EndCase{"Won",
                End::Won,
                {120, 1, 1, 0, 0},
                5,
                "Level Session Complete [Level Number:2, Score:120, Best Score:120, Total Session "
                "Count:1, Session Count:1, Successed Count:1, Failed Count:0, Escaped Count:0]"},
        EndCase{"Lost", End::Lost, {0, 1, 0, 1, 0}, 4, "Level Session Failed [Level Number:2"},
        EndCase{"Left",
                End::Left,
                {0, 1, 0, 0, 1},
                4,
                "Level Session Escaped [Level Number:2, Score:120, Best Score:0"}),
    testing_support::ByName{});

} // namespace

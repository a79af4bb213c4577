/*
 * Runs the app twice in one process on one data folder: first with a level on the command line,
 * stepped until a session exists, then without one, to read the level back from the prefs. The
 * scopes destroy each app before the next step looks at what it left.
 */
#include "GameAppTestKit.h"
#include "app/GameApp.h"
#include "core/level/LevelAssistant.h"
#include "core/session/SessionInfo.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace Quorvin;

// --level picks the level the game scene starts, and it stays the current level afterwards; the
// running session ends with its game.
TEST(GameAppLevel, TheLevelAskedForIsTheOnePlayedAndStaysCurrent) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("game-level-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    CommandLine line = game_app_testing::HeadlessLine(dir, 2, engine::LogLevel::Off);
    line.noDraw = true;
    line.level = 7;
    {
        GameApp app(line);
        for (int i = 0; i < 420 && !Tessal::GameCore::SessionInfo::current; ++i)
            app.engine().StepFixed();
        ASSERT_TRUE(Tessal::GameCore::SessionInfo::current);
        EXPECT_EQ(Tessal::GameCore::SessionInfo::current->level(), 7);
    }
    EXPECT_FALSE(Tessal::GameCore::SessionInfo::current) << "the level goes with its game";
    // With no level on the line, the 7 expected below must have been kept from the first run; the
    // fallback 0 would mean nothing was stored.
    line.level.reset();
    {
        GameApp app(line);
        EXPECT_EQ(app.engine().prefs().GetInt(Tessal::GameCore::LevelAssistant::kTestLevelKey, 0), 7);
    }
    fs::remove_all(dir);
}

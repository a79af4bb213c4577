// A won or lost level never leaves the screen empty: the game says how it ended and starts the
// same level again, as often as it ends.
#include "app/GameApp.h"
#include "app/LevelEndView.h"
#include "core/content/Slot.h"
#include "core/session/LevelRule.h"
#include "core/session/SessionInfo.h"
#include "engine/World.h"
#include "engine/render/Graphics.h"
#include "engine/ui/Text.h"
#include "support/ParamName.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <unistd.h>

using namespace Quorvin;
namespace GameCore = Tessal::GameCore;

namespace {

// One slot of a level document with a chip of random colour.
std::string ChipSlot(int x, int y) {
    return "<slot position=\"(" + std::to_string(x) + ", " + std::to_string(y) +
           ")\"><c name=\"SimpleChip\" type=\"0\"><p name=\"color\" value=\"0\" coord=\"(0, 0)\" "
           "color=\"100\" /></c></slot>";
}

// A whole level: a board of `width` x `height` chips.
std::string LevelDocument(int width, int height, int moves) {
    std::string slots;
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y)
            slots += ChipSlot(x, y);
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?><Level type=\"MatchThreeSwapRule\" "
           "bonus=\"BombsBonus\" number=\"1\" "
           "deep=\"0\" deepHeight=\"12\" color=\"4\" size=\"(" +
           std::to_string(width) + ", " + std::to_string(height) +
           ")\" star1=\"100\" star2=\"250\" "
           "star3=\"400\" moves=\"" +
           std::to_string(moves) +
           "\" path=\"Levels/Level01\" physic=\"\">"
           "<parameters /><extensions /><slots>" +
           slots + "</slots></Level>";
}

struct EndCase {
    const char* name;
    int width, height, moves;
    // Ends the level from the test, when the level does not end by itself.
    bool winByCommand;
    const char* title;
    const char* detail;
};

class LevelEndScreen : public ::testing::TestWithParam<EndCase> {
protected:
    std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("level-end-" + std::to_string(::getpid()));
    std::unique_ptr<GameApp> app;

    void SetUp() override {
        namespace fs = std::filesystem;
        fs::remove_all(root);
        fs::create_directories(root / "resources" / "Levels");
        for (const fs::directory_entry& entry : fs::directory_iterator(TESSAL_RESOURCE_DIR))
            if (entry.path().filename() != "Levels")
                fs::create_symlink(entry.path(), root / "resources" / entry.path().filename());
        const EndCase& c = GetParam();
        std::ofstream(root / "resources" / "Levels" / "Level01.xml")
            << LevelDocument(c.width, c.height, c.moves);
        CommandLine line;
        line.headless = true;
        line.noDraw = true;
        line.seed = 11;
        line.level = 1;
        line.dataDir = (root / "data").string();
        line.resourceDir = (root / "resources").string();
        line.logLevel = engine::LogLevel::Off;
        app = std::make_unique<GameApp>(line);
    }
    void TearDown() override {
        app.reset();
        std::filesystem::remove_all(root);
    }

    LevelEndView* View() {
        auto views = app->engine().world().FindObjectsOfType<LevelEndView>();
        return views.size() == 1 ? views[0] : nullptr;
    }
    static GameCore::SessionInfo* Session() { return GameCore::SessionInfo::current.get(); }
    // The slot tables outlive a field: a field is there while a slot of it lives.
    static bool FieldShown() {
        return std::any_of(GameCore::Slot::all.begin(), GameCore::Slot::all.end(),
                           [](const auto& entry) { return static_cast<bool>(entry.second); });
    }
    // Steps until `done`; every frame after the first field must show the field or the message.
    bool StepUntil(const std::function<bool()>& done, int cap, bool& blank) {
        for (int i = 0; i < cap; ++i) {
            if (done()) return true;
            app->engine().StepFixed();
            LevelEndView* view = View();
            if (FieldShown() || (view && view->shown())) continue;
            blank = true;
        }
        return done();
    }
};

} // namespace

TEST_P(LevelEndScreen, SaysHowTheLevelEndedAndStartsItAgain) {
    const EndCase& c = GetParam();
    bool blank = false;
    bool ignored = false;
    // Past the loading screen, up to the first field.
    ASSERT_TRUE(StepUntil(FieldShown, 900, ignored));
    LevelEndView* view = View();
    ASSERT_NE(view, nullptr);

    GameCore::SessionInfo* previous = nullptr;
    for (int round = 0; round < 2; ++round) {
        GameCore::SessionInfo* session = Session();
        ASSERT_NE(session, nullptr);
        EXPECT_NE(session, previous) << "round " << round << ": the level did not start again";
        previous = session;
        if (c.winByCommand) {
            ASSERT_TRUE(StepUntil(
                [&] { return session->rule && session->rule->GetMode() == GameCore::PlayingMode::Wait; }, 600,
                blank));
            session->rule->Complete();
        }
        // The message of the last round stays until the new field is there.
        ASSERT_TRUE(StepUntil([&] { return !view->shown(); }, 60, blank)) << "round " << round;
        ASSERT_TRUE(StepUntil([&] { return view->shown(); }, 900, blank)) << "round " << round;
        EXPECT_EQ(view->title->text(), c.title);
        EXPECT_EQ(view->detail->text(), c.detail);
        // The ended level's field goes under the message.
        ASSERT_TRUE(StepUntil([] { return !FieldShown(); }, 60, blank)) << "round " << round;
        EXPECT_TRUE(view->shown());
        if (round == 0) {
            // For review: build-dir/test-data/level-end/<case>.png.
            auto& graphics = app->engine().Service<engine::Graphics>();
            graphics.drawEveryFrame = true;
            app->engine().StepFixed();
            const std::filesystem::path picture = std::filesystem::path(TESSAL_BINARY_DIR) / "test-data" /
                                                  "level-end" / (std::string(c.name) + ".png");
            std::filesystem::create_directories(picture.parent_path());
            EXPECT_TRUE(graphics.SaveScreenshot(picture));
            graphics.drawEveryFrame = false;
        }
        // The same level again, on a new field.
        ASSERT_TRUE(StepUntil([&] { return Session() != session && Session()->isPlaying; }, 600, blank))
            << "round " << round;
        EXPECT_EQ(Session()->level(), 1);
        EXPECT_TRUE(FieldShown());
    }
    EXPECT_FALSE(blank) << "a frame showed neither a field nor the message";
}

INSTANTIATE_TEST_SUITE_P(
    Ends, LevelEndScreen,
    ::testing::Values(EndCase{"NoMovesInTheLevel", 4, 4, 0, false, "Level failed",
                              "No moves left.<br>Level 1 starts again."},
                      // Two slots side by side: no line can ever form, so the reshuffle gives up.
                      EndCase{"NoMoveOnTheBoard", 2, 1, 30, false, "Level failed",
                              "No move can be made.<br>Level 1 starts again."},
                      EndCase{"Won", 5, 5, 30, true, "Level complete!", "Level 1 starts again."}),
    testing_support::ByName{});

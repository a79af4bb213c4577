/*
 * Plays the whole game headless on a private copy of its resources in which one level file is
 * malformed XML, then looks in the world for the error view and for the level's name in its label.
 */
#include "app/GameApp.h"
#include "app/LevelErrorView.h"
#include "engine/ui/Text.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace Quorvin;

// A broken level file must not leave a silent, empty board: the game screen names it.
TEST(LevelErrorScreen, ABrokenLevelFileIsNamedOnTheGameScreen) {
    namespace fs = std::filesystem;
    const fs::path root = fs::temp_directory_path() / ("level-error-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root);
    fs::copy(TESSAL_RESOURCE_DIR, root / "resources", fs::copy_options::recursive);
    // Opening the stream empties the copied file first, so this broken tag is its whole content.
    std::ofstream(root / "resources" / "Levels" / "Level03.xml") << "<Level this is not xml";
    {
        // This scope destroys the app before its folder is removed below.
        CommandLine line;
        line.headless = true;
        line.seed = 5;
        line.dataDir = (root / "data").string();
        line.resourceDir = (root / "resources").string();
        line.logLevel = engine::LogLevel::Off;
        GameApp app(line);
        // At 60 steps a second this is 7 seconds, past the loading screen.
        for (int i = 0; i < 420; ++i)
            app.engine().StepFixed();
        auto views = app.engine().world().FindObjectsOfType<LevelErrorView>();
        ASSERT_EQ(views.size(), 1u);
        ASSERT_TRUE(views[0]->label);
        EXPECT_TRUE(views[0]->label->gameObject().activeInHierarchy());
        EXPECT_NE(views[0]->label->text().find("Level03"), std::string::npos) << views[0]->label->text();
    }
    fs::remove_all(root);
}

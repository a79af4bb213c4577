#include "app/GameApp.h"
#include "app/LevelErrorView.h"
#include "engine/ui/Text.h"
#include "support/ParamName.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

using namespace Quorvin;

namespace {

namespace fs = std::filesystem;

struct BrokenGame {
    const char* name;
    // Spoils the copy of the resources.
    std::function<void(const fs::path&)> spoil;
    // A part of what the screen must say.
    const char* says;
};

class LevelErrorScreen : public ::testing::TestWithParam<BrokenGame> {};

} // namespace

// A level that cannot start must not leave a silent, empty board: the game screen says why.
TEST_P(LevelErrorScreen, TheReasonIsOnTheGameScreen) {
    const fs::path root = fs::temp_directory_path() / ("level-error-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root);
    fs::copy(TESSAL_RESOURCE_DIR, root / "resources", fs::copy_options::recursive);
    GetParam().spoil(root / "resources");
    {
        CommandLine line;
        line.headless = true;
        line.noDraw = true;
        line.seed = 5;
        line.level = 3;
        line.dataDir = (root / "data").string();
        line.resourceDir = (root / "resources").string();
        line.logLevel = engine::LogLevel::Off;
        GameApp app(line);
        for (int i = 0; i < 420; ++i)
            app.engine().StepFixed();
        auto views = app.engine().world().FindObjectsOfType<LevelErrorView>();
        ASSERT_EQ(views.size(), 1u);
        ASSERT_TRUE(views[0]->label);
        EXPECT_TRUE(views[0]->label->gameObject().activeInHierarchy());
        EXPECT_NE(views[0]->label->text().find(GetParam().says), std::string::npos)
            << views[0]->label->text();
    }
    fs::remove_all(root);
}

INSTANTIATE_TEST_SUITE_P(
    Broken, LevelErrorScreen,
    ::testing::Values(
        // The file cannot be read: it is named.
        BrokenGame{"UnreadableLevelFile",
                   [](const fs::path& r) {
                       std::ofstream(r / "Levels" / "Level03.xml") << "<Level this is not xml";
                   },
                   "Level03"},
        // The level reads, but its generators have no main chip to make: the field is not built.
        BrokenGame{"NoMainChipForTheGenerators",
                   [](const fs::path& r) { fs::remove(r / "Content" / "Chips.xml"); }, "cannot be built"}),
    testing_support::ByName{});

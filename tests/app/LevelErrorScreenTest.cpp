#include "app/GameApp.h"
#include "app/LevelErrorView.h"
#include "engine/ui/Text.h"
#include "support/LogCapture.h"
#include "support/ParamName.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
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

// Level 3 with `from` replaced by `to`: a well-formed level file that says something wrong.
std::function<void(const fs::path&)> Level3With(std::string from, std::string to) {
    return [from, to](const fs::path& r) {
        const fs::path file = r / "Levels" / "Level03.xml";
        std::string text;
        {
            std::ifstream in(file);
            text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        const size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
        std::ofstream(file) << text;
    };
}

// Everything between <slots> and </slots> of level 3 (a level with nowhere to play).
std::function<void(const fs::path&)> Level3WithoutSlots() {
    return [](const fs::path& r) {
        const fs::path file = r / "Levels" / "Level03.xml";
        std::ifstream in(file);
        std::string text(std::istreambuf_iterator<char>(in), {});
        const size_t begin = text.find("<slots>"), end = text.find("</slots>");
        ASSERT_TRUE(begin != std::string::npos && end != std::string::npos);
        text.replace(begin, end + 8 - begin, "<slots/>");
        std::ofstream(file) << text;
    };
}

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
        line.logLevel = engine::LogLevel::Error;
        // The screen as the player sees it, for review.
        const fs::path picture = fs::path(TESSAL_BINARY_DIR) / "screenshots" / "level-errors" /
                                 (std::string(GetParam().name) + ".png");
        fs::remove(picture);
        line.screenshots.push_back({picture.string(), 419});
        testing_support::LogCapture log;
        GameApp app(line);
        for (int i = 0; i < 420; ++i)
            app.engine().StepFixed();
        auto views = app.engine().world().FindObjectsOfType<LevelErrorView>();
        ASSERT_EQ(views.size(), 1u);
        ASSERT_TRUE(views[0]->label);
        EXPECT_TRUE(views[0]->label->gameObject().activeInHierarchy());
        EXPECT_NE(views[0]->label->text().find(GetParam().says), std::string::npos)
            << views[0]->label->text();
        // The log says it too, for whoever reads it rather than the screen.
        EXPECT_TRUE(log.Contains(GetParam().says, engine::LogLevel::Error)) << GetParam().says;
        app.engine().StepFixed();
        EXPECT_TRUE(fs::exists(picture));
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
                   [](const fs::path& r) { fs::remove(r / "Content" / "Chips.xml"); }, "cannot be built"},
        // Well-formed files that say something no level can be: each is named with its file and fault.
        BrokenGame{"SizeNegative", Level3With("size=\"(9, 9)\"", "size=\"(-3, 9)\""),
                   "Levels/Level03.xml: <Level>: attribute \"size\": -3 is outside 1..12 slots wide"},
        BrokenGame{"SizeZero", Level3With("size=\"(9, 9)\"", "size=\"(9, 0)\""),
                   "Levels/Level03.xml: <Level>: attribute \"size\": 0 is outside 1..12 slots high"},
        BrokenGame{"SizeHuge", Level3With("size=\"(9, 9)\"", "size=\"(20000, 20000)\""),
                   "Levels/Level03.xml: <Level>: attribute \"size\": 20000 is outside 1..12 slots wide"},
        BrokenGame{"NoSlots", Level3WithoutSlots(),
                   "Levels/Level03.xml: <Level/slots>: the level has no slot"},
        BrokenGame{"SlotOutsideTheField", Level3With("position=\"(0, 3)\"", "position=\"(2147483647, 0)\""),
                   "Levels/Level03.xml: <Level/slots/slot[1]>: attribute \"position\": (2147483647, 0) lies "
                   "outside the field of "
                   "9 x 9 slots"},
        BrokenGame{"TallLevelOfNegativeHeight",
                   Level3With("deep=\"0\" deepHeight=\"12\"", "deep=\"1\" deepHeight=\"-1\""),
                   "Levels/Level03.xml: <Level>: attribute \"deepHeight\": -1 is outside 9..50 rows"},
        BrokenGame{"MovesNegative", Level3With("moves=\"30\"", "moves=\"-5\""),
                   "Levels/Level03.xml: <Level>: attribute \"moves\": -5 is outside 0..9999 moves"},
        BrokenGame{"MovesAtTheEndOfTheIntegers", Level3With("moves=\"30\"", "moves=\"2147483647\""),
                   "Levels/Level03.xml: <Level>: attribute \"moves\": 2147483647 is outside 0..9999 moves"}),
    testing_support::ByName{});

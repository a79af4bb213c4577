/*
 * Runs the game's real level files through the catalogue and the bake. The files are copied into
 * the test's temporary folder and loaded with the test prototypes. One test checks sizes, colour
 * counts and that the boards differ; the other bakes the levels with many seeds and looks for
 * ready-made matches in the resulting text boards.
 */
#include "LevelTestKit.h"

#include <fmt/ranges.h>
#include <set>

using namespace level_test;

namespace {

class ShippedLevels : public LevelFixture {
protected:
    LevelAssistant& LoadShipped() {
        for (const auto& entry :
             std::filesystem::directory_iterator(std::filesystem::path(TESSAL_RESOURCE_DIR) / "Levels"))
            std::filesystem::copy_file(entry.path(), root / "Levels" / entry.path().filename());
        StartRegistry();
        LevelAssistant& catalogue = StartCatalogue();
        Frames(3);
        // EXPECT is used because a fatal ASSERT cannot be placed in a function that returns a
        // value.
        EXPECT_EQ(catalogue.loadState(), LevelAssistant::LoadState::Ready) << catalogue.loadError();
        return catalogue;
    }
};

// The ten levels the game ships load in the catalogue, each its own board.
TEST_F(ShippedLevels, LoadAsTenDifferentBoards) {
    LevelAssistant& catalogue = LoadShipped();
    ASSERT_EQ(static_cast<int>(catalogue.designs.size()), LevelAssistant::TOTAL_LEVEL);
    std::set<std::pair<int, int>> shapes;
    for (int n = 1; n <= LevelAssistant::TOTAL_LEVEL; ++n) {
        const LevelDesign& level = *catalogue.GetDesign(n);
        EXPECT_GE(level.colorCount, 4) << n;
        EXPECT_LE(level.colorCount, 6) << n;
        EXPECT_LE(level.width(), LevelDesign::maxSize) << n;
        EXPECT_LE(level.height(), LevelDesign::maxSize) << n;
        // Width and height are packed into one number, so 9 by 8 gives 908; levels of equal size
        // still differ if their slot counts do.
        shapes.insert({level.width() * 100 + level.height(), static_cast<int>(level.slots.size())});
    }
    EXPECT_EQ(shapes.size(), 10u);
}

class ShippedLevelsAtColours : public ShippedLevels, public ::testing::WithParamInterface<int> {};

// Every shipped level, played with this many colours, bakes into a start without a line or a
// square, whatever the seed, and every slot gets a colour.
TEST_P(ShippedLevelsAtColours, StartWithoutALineOrASquare) {
    LevelAssistant& catalogue = LoadShipped();
    ASSERT_EQ(static_cast<int>(catalogue.designs.size()), LevelAssistant::TOTAL_LEVEL);
    for (int n = 1; n <= LevelAssistant::TOTAL_LEVEL; ++n) {
        // A copy, so changing the colour count leaves the catalogue's record alone.
        LevelDesign level = *catalogue.GetDesign(n);
        level.colorCount = GetParam();
        for (uint32_t seed = 1; seed <= 100; ++seed) {
            // Set before the session is built, since the bake happens in its constructor. The
            // seeds run from 97 to 9700, and TearDown() puts 0 back.
            Project::randomSeed = static_cast<int>(seed * 97);
            SessionInfo s(level);
            const auto board = Board(*s.design);
            const std::string picture = fmt::format("level {} seed {}\n{}", n, seed, fmt::join(board, "\n"));
            EXPECT_EQ(CountLines(board), 0) << picture;
            // Counted apart from lines, as a 2 x 2 square contains no line of three.
            EXPECT_EQ(CountSquares(board), 0) << picture;
            // Both counters skip cells that are not digits, so a chip left without a real colour
            // would go unnoticed without this check.
            for (const std::string& row : board)
                EXPECT_EQ(row.find('?'), std::string::npos) << picture;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Colours, ShippedLevelsAtColours, ::testing::Values(4, 5, 6),
                         [](const auto& info) { return std::to_string(info.param) + "Colours"; });

} // namespace

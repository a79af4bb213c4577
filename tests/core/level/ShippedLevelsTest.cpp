#include "LevelTestKit.h"

#include <set>

using namespace level_test;

namespace {

class ShippedLevels : public LevelFixture {};

// The ten levels the game ships load in the catalogue and bake into sessions that start without a
// line where five or six colours leave a choice.
TEST_F(ShippedLevels, LoadBakeAndStartClean) {
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(TESSAL_RESOURCE_DIR) / "Levels"))
        std::filesystem::copy_file(entry.path(), root / "Levels" / entry.path().filename());
    StartRegistry();
    LevelAssistant& catalogue = StartCatalogue();
    Frames(3);
    ASSERT_EQ(catalogue.loadState(), LevelAssistant::LoadState::Ready) << catalogue.loadError();
    ASSERT_EQ(static_cast<int>(catalogue.designs.size()), LevelAssistant::TOTAL_LEVEL);

    std::set<std::pair<int, int>> shapes;
    for (int n = 1; n <= LevelAssistant::TOTAL_LEVEL; ++n) {
        const LevelDesign& level = *catalogue.GetDesign(n);
        EXPECT_GE(level.colorCount, 4) << n;
        EXPECT_LE(level.colorCount, 6) << n;
        EXPECT_LE(level.width(), LevelDesign::maxSize) << n;
        EXPECT_LE(level.height(), LevelDesign::maxSize) << n;
        shapes.insert({level.width() * 100 + level.height(), static_cast<int>(level.slots.size())});
        for (uint32_t seed = 1; seed <= 5; ++seed) {
            Project::randomSeed = static_cast<int>(seed * 97);
            SessionInfo s(level);
            const auto board = Board(*s.design);
            if (level.colorCount >= 5) {
                EXPECT_EQ(CountLines(board), 0) << "level " << n << " seed " << seed;
            }
            for (const std::string& row : board)
                EXPECT_EQ(row.find('?'), std::string::npos) << "level " << n;
        }
    }
    // Ten different boards, not one board ten times.
    EXPECT_EQ(shapes.size(), 10u);
}

} // namespace

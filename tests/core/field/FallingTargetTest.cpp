/*
 * Checks where chips come to rest by building small boards from text, letting them settle and
 * comparing the text that comes back. The first string is the top row, '_' is an empty slot and
 * '.' a hole without a slot. Some tests also read the slot's falling link for Side::Bottom, which
 * names the slot a chip drops to.
 */
#include "support/TestWorldTest.h"

#include "core/content/IChip.h"

namespace {

using namespace Tessal::GameCore;
using testing_support::TestWorld;
using testing_support::TestWorldTest;

class FallingTargetTest : public TestWorldTest {};

TEST_F(FallingTargetTest, ChipsFallToTheLowestFreeSlotOfTheirColumn) {
    TestWorld& w = Make({"RG", "__", "B_"});
    ASSERT_TRUE(w.Settle());
    EXPECT_EQ(w.Board(), (std::vector<std::string>{"__", "R_", "BG"}));
}

TEST_F(FallingTargetTest, AChipFallsAcrossAHoleInTheGrid) {
    // Column 3: slots at (3, 5) and (3, 3), none at (3, 4).
    TestWorld& w = Make({"___R", "___.", "____", "____", "____", "____"});
    // The link skips the hole and leads straight to the next slot below it.
    EXPECT_EQ(w.At(3, 5).falling.at(Side::Bottom).get(), &w.At(3, 3));
    ASSERT_TRUE(w.Settle());
    EXPECT_EQ(w.Board(), (std::vector<std::string>{"____", "___.", "____", "____", "____", "___R"}));
}

TEST_F(FallingTargetTest, TheBottomRowAndSlotsAboveAGapToTheEdgeHaveNoTarget) {
    TestWorld& w = Make({"R_", "._", "._"});
    EXPECT_FALSE(w.At(1, 0).falling.at(Side::Bottom));
    // Below (0, 2) only holes down to the edge of the area: the chip stays.
    EXPECT_FALSE(w.At(0, 2).falling.at(Side::Bottom));
    ASSERT_TRUE(w.Settle());
    EXPECT_EQ(w.Board()[0], "R_");
}

TEST_F(FallingTargetTest, ABlockStopsTheFallAboveIt) {
    TestWorld& w = Make({"R", "_", "#", "_"});
    ASSERT_TRUE(w.Settle());
    EXPECT_EQ(w.Board(), (std::vector<std::string>{"_", "R", "#", "_"}));
}

} // namespace

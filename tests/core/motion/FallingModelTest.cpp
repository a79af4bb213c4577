/*
 * Checks where chips fall under the straight and realistic models and under the AntiGravitation
 * extension. Boards are drawn as text with the top row first, while y counts up from the bottom
 * row. The table cases ask the model for one slot's next target without moving anything; the other
 * board tests let the world settle and compare the whole drawing. The model is picked by name in
 * the options before the world is made.
 */
#include "support/TestWorldTest.h"

#include "core/field/AntiGravitation.h"
#include "core/field/IChipPhysic.h"
#include "core/level/ILevelExtension.h"
#include "core/motion/RealisticChipPhysic.h"

#include <cctype>
#include <optional>
#include <string>
#include <string_view>

namespace {

using namespace Tessal::GameCore;
using testing_support::TestWorld;
using testing_support::TestWorldTest;

class FallingModelTest : public TestWorldTest {};

TEST_F(FallingModelTest, ModelsAreKnownByTheirNamesAndStraightIsTheDefault) {
    Make({"R"});
    ASSERT_NE(IChipPhysic::Find("Straight"), nullptr);
    ASSERT_NE(IChipPhysic::Find("Realistic"), nullptr);
    EXPECT_EQ(IChipPhysic::defaultPhysic(), IChipPhysic::Find("Straight"));
    EXPECT_EQ(IChipPhysic::GetName(*IChipPhysic::Find("Realistic")), "Realistic");
    EXPECT_EQ(world->session().chipPhysic, IChipPhysic::Find("Straight"));
}

struct DiagonalCase {
    const char* what;
    // The top row comes first, so with three rows the middle string is y = 1 and its second
    // character is x = 1.
    std::vector<std::string> rows; // the chip in question is at (1, 1)
    // Empty when the chip has to stay where it is.
    std::optional<int2> target;
};

class RealisticDiagonals : public TestWorldTest, public ::testing::WithParamInterface<DiagonalCase> {};

TEST_P(RealisticDiagonals, PicksTheSlotTheRulesAllow) {
    const DiagonalCase& c = GetParam();
    TestWorld::Options o;
    o.chipPhysic = "Realistic";
    o.mode = PlayingMode::Wait;
    TestWorld& w = Make(c.rows, o);
    ASSERT_NE(dynamic_cast<RealisticChipPhysic*>(w.session().chipPhysic), nullptr);
    // Entering gravity works out which slots the generators refill straight.
    Project::onPlayingModeChanged.Invoke(PlayingMode::Gravity);
    engine::Ref<Slot> answer = w.session().chipPhysic->GetFallingSlot(w.At(1, 1));
    if (c.target) {
        // Has to be a fatal check, because the next line reads through the answer.
        ASSERT_TRUE(answer) << c.what;
        EXPECT_EQ(answer->position, *c.target) << c.what;
    } else {
        // The message reads the position only when the check fails, which is exactly when there is
        // a slot to read.
        EXPECT_FALSE(answer) << c.what << ": went to " << answer->position.ToString();
    }
}

// In "past a block on the left", G at (1, 0) stops the straight fall and the block at (0, 1) opens
// the diagonal to (0, 0), although Y sits above.
INSTANTIATE_TEST_SUITE_P(
    Table, RealisticDiagonals,
    ::testing::Values(
        DiagonalCase{"straight down first", {"___", "#R_", "___"}, int2{1, 0}},
        DiagonalCase{"past a block on the left", {"_Y_", "#R_", "_G_"}, int2{0, 0}},
        DiagonalCase{"past a block on the right, even under a chip", {"_Y_", "_R#", "_G_"}, int2{2, 0}},
        DiagonalCase{"no block beside, nothing above, not refilled", {"___", "_R_", "_G_"}, int2{0, 0}},
        DiagonalCase{"no block beside but a chip above", {"_Y_", "_R_", "_G_"}, std::nullopt},
        DiagonalCase{"left refilled by a generator's column, so right", {"*__", "_R_", "_G_"}, int2{2, 0}},
        DiagonalCase{"both diagonals refilled", {"*_*", "_R_", "_G_"}, std::nullopt},
        DiagonalCase{"block beside but the diagonal is taken", {"___", "#R#", "BGB"}, std::nullopt},
        DiagonalCase{"a hole beside counts as a block", {"_Y_", "_R.", "_G_"}, int2{2, 0}}),
    [](const ::testing::TestParamInfo<DiagonalCase>& info) {
        // "past a block on the left" -> "PastABlockOnTheLeft"
        std::string name;
        bool wordStart = true;
        for (const char c : std::string_view(info.param.what)) {
            // The cast is needed because a negative char passed to isalnum is undefined. A comma
            // followed by a space just sets the flag twice, so nothing is doubled.
            if (!std::isalnum(static_cast<unsigned char>(c))) {
                wordStart = true;
                continue;
            }
            name += wordStart ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
            wordStart = false;
        }
        // GoogleTest accepts only letters, digits and underscores here, and the names must differ
        // within the suite.
        return name;
    });

TEST_F(FallingModelTest, RealisticChipsSlideDiagonallyPastABlockAndSettle) {
    TestWorld::Options o;
    o.chipPhysic = "Realistic";
    TestWorld& w = Make({"R_", "#_", "__"}, o);
    ASSERT_TRUE(w.Settle());
    // The block at (0, 1) stops R at (0, 2), so it slides to (1, 1) and then drops straight to (1,
    // 0).
    EXPECT_EQ(w.Board(), (std::vector<std::string>{"__", "#_", "_R"}));
}

// Each pair gives a slot and the sides it may fall to. A slot with an empty list still gets a
// record.
LevelExtensionInfo AntiGravity(const std::vector<std::pair<int2, std::vector<const char*>>>& slots) {
    LevelExtensionInfo info(Content::GetPrefab<ILevelExtension>("AntiGravitation"));
    for (const auto& [at, sides] : slots) {
        SlotExtension extension;
        extension.coord = at;
        for (const char* side : sides)
            extension.Item(side).Bool(true);
        info.slotParameters.push_back(extension);
    }
    return info;
}

TEST_F(FallingModelTest, AntiGravitySendsChipsUpAndHoldsSlotsWithoutAnExtension) {
    TestWorld::Options o;
    o.design = [](LevelDesign& d) {
        // (0, 1) falls upward, (0, 2) keeps what arrives, (1, 1) has no extension at all.
        d.extensions.push_back(AntiGravity({{{0, 1}, {"Top"}}, {{0, 2}, {}}}));
    };
    TestWorld& w = Make({"__", "RG", "__"}, o);
    ASSERT_EQ(w.At(0, 1).falling.size(), 1u);
    // Compares addresses: the target must be the world's own slot, not one that merely has the
    // same position.
    EXPECT_EQ(w.At(0, 1).falling.at(Side::Top).get(), &w.At(0, 2));
    EXPECT_TRUE(w.At(1, 1).falling.empty());
    ASSERT_TRUE(w.Settle());
    // R rises from y = 1 to y = 2 and stops there; G has no way to fall and keeps its place.
    EXPECT_EQ(w.Board(), (std::vector<std::string>{"R_", "_G", "__"}));
}

TEST_F(FallingModelTest, ASlotThatFallsTwoWaysFillsOneOfItsFreeTargets) {
    TestWorld::Options o;
    o.design = [](LevelDesign& d) { d.extensions.push_back(AntiGravity({{{1, 0}, {"Left", "Right"}}})); };
    TestWorld& w = Make({"_R_"}, o);
    w.Frames(1);
    ASSERT_TRUE(w.Settle());
    const std::vector<std::string> board = w.Board();
    // Both ends are free and equally valid, so the test must not depend on which one is taken.
    EXPECT_TRUE(board[0] == "R__" || board[0] == "__R") << w.BoardText();
}

} // namespace

// Which special chip a match of each shape leaves, and where, under the shipped rule's table.

#include "core/base/Project.h"
#include "core/content/ISlotContent.h"
#include "core/rules/MatchThreeSwapRule.h"

#include "support/ParamName.h"
#include "support/TestWorldTest.h"

#include <set>
#include <string>
#include <vector>

namespace {

using namespace Tessal::GameCore;
using testing_support::TestWorld;

struct ShapeRow {
    const char* name;
    // The top row holds generators (lower case), so the rule knows its main chip, and a move (g g b g),
    // so the loop does not reshuffle the board before it plays.
    std::vector<std::string> board;
    // The special chip the match leaves ('\0': none) and its slot, counted from the bottom left.
    char special;
    int2 at;
    // Special chips of the match that must go off by their own blast.
    int blasts;
};

// The filler around each shape matches nothing: G B Y P in a pattern without lines or squares.
const ShapeRow kShapes[] = {
    {"LineOfFourAcross", {"ggbgyp", "YPGBYP", "BGPYBG", "PRRRRY", "GBYPGB"}, 'H', {3, 1}, 0},
    {"LineOfFourUp", {"ggbgyp", "YPRBYP", "BGRYBG", "PYRGPY", "GBRPGB"}, 'V', {2, 2}, 0},
    {"FiveInARow", {"ggbgyp", "YPGBYP", "BGPYBG", "RRRRRY", "GBYPGB"}, 'C', {2, 1}, 0},
    {"FiveInAColumn", {"ggbgyp", "YPRBYP", "BGRYBG", "PYRGPY", "GBRPGB", "YPRBYP"}, 'C', {2, 2}, 0},
    // The corner of an L and the crossing of a T take the bomb.
    {"L", {"ggbgyp", "YPGBYP", "BRPYBG", "PRYGPY", "GRRRGB"}, 'S', {1, 0}, 0},
    {"T", {"ggbgyp", "YPRBYP", "BGRYBG", "PRRRPY", "GBYPGB"}, 'S', {2, 1}, 0},
    // A square leaves a rocket on its first cell; a square with more to it is still a square, never
    // a line of five.
    {"Square", {"ggbgyp", "YPGBYP", "BRRYBG", "PRRGPY", "GBYPGB"}, 'K', {1, 1}, 0},
    {"SquareAndOne", {"ggbgyp", "YPGBYP", "BRRYBG", "PRRRPY", "GBYPGB"}, 'K', {1, 1}, 0},
    {"TwoByThree", {"ggbgyp", "YPGBYP", "BRRRBG", "PRRRPY", "GBYPGB"}, 'K', {2, 1}, 0},
    // No plain chip to take the rocket: none is made, and every special chip of the square blasts.
    {"SquareOfSpecialChips", {"ggbgyp", "YPGBYP", "BSSYBG", "PSSGPY", "GBYPGB"}, '\0', {0, 0}, 4},
};

class SpecialChipTable : public testing_support::TestWorldTest,
                         public ::testing::WithParamInterface<ShapeRow> {};

TEST_P(SpecialChipTable, LeavesItsSpecialChipInItsSlot) {
    const ShapeRow& row = GetParam();
    TestWorld::Options o;
    o.loop = TestWorld::Loop::Session;
    o.rule = "MatchThreeSwapRule";
    o.documents = {"Field.xml", "Chips.xml", "Effects.xml", "Bombs.xml", "Rules.xml"};
    o.specials = {{'S', {"SimpleBomb", SlotContent::Type::Chip, ItemColor::Red}},
                  {'H', {"HorizontalBomb", SlotContent::Type::Chip, ItemColor::Red}},
                  {'V', {"VerticalBomb", SlotContent::Type::Chip, ItemColor::Red}},
                  {'C', {"ColorBomb", SlotContent::Type::Chip, ItemColor::Unknown}},
                  {'K', {"HomingRocket", SlotContent::Type::Chip, ItemColor::Red}}};
    TestWorld& w = Make(row.board, o);
    const std::set<std::string> specials = {"SimpleBomb", "HorizontalBomb", "VerticalBomb", "ColorBomb",
                                            "HomingRocket"};
    int blasts = 0;
    Project::onSlotContentDestroyed.AddListener([&](const engine::Ref<ISlotContent>& c) {
        if (c && specials.count(c->name())) ++blasts;
    });

    // The ready match is resolved by the first matching step. The board is read as the loop turns
    // to gravity: every blast of that step is over and nothing has fallen yet.
    bool matched = false;
    std::vector<std::string> board;
    Project::onPlayingModeChanged.AddListener([&](PlayingMode mode) {
        matched = matched || mode == PlayingMode::Matching;
        if (matched && mode == PlayingMode::Gravity && board.empty()) board = w.Board();
    });
    ASSERT_TRUE(w.StepUntil([&] { return !board.empty(); }, 600, "the first match"));
    std::string text;
    for (const std::string& line : board)
        text += line + "\n";
    int made = 0;
    for (const std::string& line : board)
        for (char ch : line)
            made += std::string("SHVCK").find(ch) != std::string::npos;
    if (row.special) {
        EXPECT_EQ(made, 1) << text;
        const int h = static_cast<int>(board.size());
        EXPECT_EQ(board[static_cast<size_t>(h - 1 - row.at.y)][static_cast<size_t>(row.at.x)], row.special)
            << text;
    } else {
        EXPECT_EQ(made, 0) << text;
    }
    EXPECT_EQ(blasts, row.blasts) << text;
}

INSTANTIATE_TEST_SUITE_P(Shapes, SpecialChipTable, ::testing::ValuesIn(kShapes), testing_support::ByName{});

} // namespace

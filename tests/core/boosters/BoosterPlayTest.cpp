// The glove, firework and tornado in play: chosen while the level waits, run by the rule's Booster
// mode, acting on the touched cell, announcing their use once, and leaving a full, waiting board.

#include "BoosterTestKit.h"

#include "core/base/Project.h"
#include "core/content/ISlotContent.h"
#include "core/contents/StrikeEffect.h"

#include "engine/World.h"

#include <set>

using namespace boosters_test;

namespace {

// Moves exist (the green at (2,1) and the red at its right), nothing matches; '#' has no colour.
const std::vector<std::string> kGloveBoard = {"BYGB#", //
                                              "GBYGB", //
                                              "RRGRY", //
                                              "YGBYG"};

TEST_F(BoosterTest, GloveIgnoresACellWithoutColourThenBreaksTheTouchedCellAndAnnouncesItOnce) {
    Start(kGloveBoard);
    // Kept to show that the broken cell moves the rule's match date on by exactly one.
    const int matchDate = world->rule().matchDate;
    Choose("Glove");
    ASSERT_TRUE(WaitForTouch());
    EXPECT_EQ(world->rule().GetMode(), PlayingMode::Booster);

    // The first string of a board is its top row and y counts up from the bottom, so with four
    // rows (4, 3) is the '#' at the top right.
    Touch(4, 3);
    world->Frames(30);
    EXPECT_EQ(control->currentMode, ControlMode::Click) << "the block is no target: still waiting";
    EXPECT_EQ(used.count, 0);

    // The top left B. No generator stands on this board, so the broken cell stays a hole, written
    // '_'.
    Touch(0, 3);
    ASSERT_TRUE(world->Settle());
    EXPECT_EQ(world->Board(), (std::vector<std::string>{"_YGB#", //
                                                        "GBYGB", //
                                                        "RRGRY", //
                                                        "YGBYG"}));
    EXPECT_EQ(used.count, 1);
    EXPECT_EQ(world->rule().matchDate, matchDate + 1);
    EXPECT_EQ(control->currentMode, ControlMode::Regular);
    // The choice must be cleared from the session as well as from the assistant, or it would
    // outlast its one use.
    EXPECT_FALSE(world->session().mBooster);
    EXPECT_FALSE(world->session().boosterSelected);
    EXPECT_FALSE(assistant->currentLogic);
}

TEST_F(BoosterTest, FireworkStrikesEveryCellOfTheTouchedColourAndPlayGoesOnOnlyOnAFullBoard) {
    // Generators on the top row refill what the strikes clear.
    Start({"bygby", //
           "GBYGB", //
           "RRGRY", //
           "YGBYG", //
           "BYBGB"});
    // Copies what the test needs while the content still has its slot, as the notice arrives
    // before the destruction.
    struct Gone {
        int2 at;
        ItemColor color;
        bool beforeFall; // struck, not brought down by a cascade
    };
    std::vector<Gone> gone;
    bool fell = false;
    Project::onSlotContentPrepareToDestroy.AddListener([&](const engine::Ref<ISlotContent>& c) {
        // Content without a slot has no position to record.
        if (!c || !c->slot) return;
        // Colourless content is recorded as Unknown, which fails the Red check below if a strike
        // hits it.
        const IColored* colored = c->colored();
        gone.push_back({c->slot->position, colored ? colored->color() : ItemColor::Unknown, !fell});
    });
    Choose("Firework");
    ASSERT_TRUE(WaitForTouch());
    // With five rows, y = 2 is the middle one, RRGRY, so this touches a red.
    Touch(1, 2);

    // While strikes fly the loop stays in its Booster mode.
    bool sawStrikeInWait = false;
    // The condition also observes: it runs on every step, noting whether a strike flies in Wait
    // and when Gravity begins, and it stops once the assistant has dropped the booster.
    ASSERT_TRUE(world->StepUntil(
        [&] {
            const bool flying = !world->engine().world().FindObjectsOfType<StrikeEffect>().empty();
            if (flying && world->rule().GetMode() == PlayingMode::Wait) sawStrikeInWait = true;
            if (world->rule().GetMode() == PlayingMode::Gravity) fell = true;
            return !assistant->currentLogic;
        },
        600, "the firework ending"));
    EXPECT_TRUE(world->engine().world().FindObjectsOfType<StrikeEffect>().empty())
        << "the booster ended while strikes were still flying";
    ASSERT_TRUE(world->StepUntil([&] { return world->rule().GetMode() == PlayingMode::Gravity; }, 120,
                                 "the cleared cells falling"));
    // The wait just above does not set the flag itself. Set here, it keeps whatever a cascade
    // destroys during Settle out of the struck cells.
    fell = true;
    ASSERT_TRUE(world->Settle());
    EXPECT_FALSE(sawStrikeInWait);

    std::set<std::pair<int, int>> struck;
    for (const Gone& g : gone)
        if (g.beforeFall) {
            EXPECT_EQ(g.color, ItemColor::Red) << "(" << g.at.x << ", " << g.at.y << ") is no red cell";
            struck.insert({g.at.x, g.at.y});
        }
    // The board's three reds all lie in the middle row, at x = 0, 1 and 3. The set ignores
    // repeated notices for one cell.
    EXPECT_EQ(struck, (std::set<std::pair<int, int>>{{0, 2}, {1, 2}, {3, 2}}));

    EXPECT_EQ(used.count, 1);
    EXPECT_FALSE(HasHole(world->Board())) << world->BoardText();
    EXPECT_EQ(world->rule().GetMode(), PlayingMode::Wait);
}

TEST_F(BoosterTest, TornadoRearrangesTheSameChipsIntoABoardWithAMoveAndNoMatch) {
    const std::vector<std::string> before = {"BYGBY", //
                                             "GBYGB", //
                                             "RRGRY", //
                                             "YGBYG"};
    Start(before);
    Choose("Tornado");
    ASSERT_TRUE(WaitForTouch());
    // The cell only has to be a coloured one; the whole board is rearranged, not just its
    // surroundings.
    Touch(2, 2);
    // The chips glide to their new cells while the rule reports Gravity.
    ASSERT_TRUE(world->StepUntil([&] { return world->rule().GetMode() == PlayingMode::Gravity; }, 60,
                                 "the tornado letting chips move"));
    ASSERT_TRUE(world->Settle());

    const std::vector<std::string> after = world->Board();
    EXPECT_NE(after, before);
    // Comparing sorted cells ignores places and keeps counts, so a lost, added or recoloured chip
    // would show.
    EXPECT_EQ(SortedCells(after), SortedCells(before)) << "no chip lost or made";
    EXPECT_FALSE(HasHole(after));
    // A shuffle is good when it leaves a move to make and no match already standing, which would
    // otherwise clear chips and upset the comparison above.
    EXPECT_TRUE(world->rule().IsThereAnyMoves());
    EXPECT_FALSE(world->rule().IsThereAnySolutions());
    EXPECT_EQ(used.count, 1);
    EXPECT_EQ(world->rule().GetMode(), PlayingMode::Wait);
    EXPECT_FALSE(assistant->boosterMode);
}

} // namespace

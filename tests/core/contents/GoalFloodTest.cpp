// The flood goal over a fixture session: its falling map around the flood row, the soda chips it
// counts, the surface that climbs after them, its saved progress; and which goals the obstacles
// that belong with one goal answer to.

#include "core/base/Project.h"
#include "core/contents/FloodGoal.h"
#include "core/contents/Glass.h"
#include "core/contents/GummyBear.h"
#include "core/contents/LifeBuoyChip.h"
#include "core/level/DeepLevelDirection.h"
#include "core/ui/TargetPanel.h"

#include "GoalTestKit.h"
#include "support/ParamName.h"

#include <cmath>

namespace {

using namespace goals_test;

// Nine rows, one column, the top row first; 'F' a blue soda chip.
const std::vector<std::string> kColumn = {"R", "G", "B", "Y", "R", "G", "B", "Y", "R"};

// Runs boards with a flood goal and describes the falling map of column 0 in words, so that a
// whole column can be compared at once.
class FloodGoalTest : public GoalTest {
protected:
    // Builds the board with the water at `row`, which becomes the goal's count, and announces the
    // level start. A test that needs to look at the state before the start must call Play itself.
    TestWorld& Flood(std::vector<std::string> rows, int row) {
        TestWorld::Options o;
        o.specials.emplace('F', TestWorld::Special{"LifeBuoyChip", SlotContent::Type::Chip, ItemColor::Blue});
        TestWorld& w = Play(std::move(rows), {{"FloodGoal", {{"count", row}}}}, {}, o);
        // The rule announces the level once its field is built.
        Project::onLevelStart.Invoke();
        return w;
    }
    // Needs a flood goal in the current session, since the pointer is dereferenced without a
    // check.
    FloodGoal& Goal() { return *GoalTest::Goal<FloodGoal>(); }
    // Where the slot's chip goes: "up", "down", "still".
    std::string Falls(int y) {
        const Slot& slot = world->At(0, y);
        // An empty map means the chip has nowhere to go. A single entry counts as a direction when
        // its side and its target slot agree; a missing target or a wrong neighbour gives
        // "unresolved", so a half-built map cannot pass as a valid one.
        if (slot.falling.empty()) return "still";
        if (slot.falling.size() != 1) return "several";
        const auto& [side, target] = *slot.falling.begin();
        if (side == Side::Top && target && target->position == int2{0, y + 1}) return "up";
        if (side == Side::Bottom && target && target->position == int2{0, y - 1}) return "down";
        return "unresolved";
    }
    // Lists the bottom row first, the reverse of the board literals, and expects a column of nine
    // rows.
    std::vector<std::string> FallsByRow() {
        std::vector<std::string> rows;
        for (int y = 0; y < 9; ++y)
            rows.push_back(Falls(y));
        return rows;
    }
};

TEST_F(FloodGoalTest, BelowTheFloodRowChipsRiseAtItsSurfaceTheyStayAboveItTheyFall) {
    Flood(kColumn, 3);
    ASSERT_NE(GoalTest::Goal<FloodGoal>(), nullptr);
    // With the water at 3, rows 0 and 1 rise, rows 2 and 3 stay and rows 4 to 8 fall: the two
    // still rows are count - 1 and count, one on either side of the surface.
    EXPECT_EQ(FallsByRow(), (std::vector<std::string>{"up", "up", "still", "still", "down", "down", "down",
                                                      "down", "down"}));
    // Gravity follows it: the chip at the bottom rises to row 2, the one at the top falls to row 3.
    world->At(0, 0).chip()->Kill();
    for (int y : {1, 2, 3, 4, 5, 6, 7})
        world->At(0, y).chip()->Kill();
    world->Frames(1);
    ASSERT_TRUE(world->Settle());
    // The chip from row 8 is the one left after the kills. The board reads top row first, so index
    // 5 is row 8 - 5 = 3, the still row above the surface.
    EXPECT_EQ(world->Board(), (std::vector<std::string>{"_", "_", "_", "_", "_", "R", "_", "_", "_"}))
        << "the top chip falls to the surface";
}

TEST_F(FloodGoalTest, ChipsUnderTheWaterRiseToItsSurface) {
    Flood({"_", "_", "_", "_", "_", "_", "_", "_", "R"}, 3);
    ASSERT_TRUE(world->Settle());
    // Index 6 is row 8 - 6 = 2: a chip coming from below stops one row lower than one coming from
    // above.
    EXPECT_EQ(world->Board(), (std::vector<std::string>{"_", "_", "_", "_", "_", "_", "R", "_", "_"}));
}

TEST_F(FloodGoalTest, EachSodaCollectedRaisesTheWaterARowUntilTheTopRow) {
    Flood({"R", "G", "B", "Y", "R", "G", "B", "F", "F"}, 7);
    FloodGoal& goal = Goal();
    const std::vector<engine::Ref<TargetCounter>> counters = Counters(goal);
    // The counter shows rows minus count, 9 - 7 = 2, which is also the number of sodas on this
    // board.
    EXPECT_EQ(Shown(counters[0]), "2") << "rows left to flood";
    EXPECT_EQ(goal.GetAssess(world->At(0, 0)), 10) << "soda first";
    EXPECT_EQ(goal.GetAssess(world->At(0, 4)), 0);
    EXPECT_FALSE(goal.IsComplete());

    // A plain chip does not count.
    Match({{0, 8}});
    ASSERT_TRUE(Finish());
    EXPECT_EQ(goal.count, 7);

    Match({{0, 0}});
    ASSERT_TRUE(Finish());
    EXPECT_EQ(goal.count, 8);
    EXPECT_EQ(Shown(counters[0]), "1");
    // The count went from 7 to 8, so the still rows moved up to 7 and 8, and row 6, still before,
    // now rises.
    EXPECT_EQ(Falls(6), "up") << "the falling map follows the new row";
    EXPECT_EQ(Falls(7), "still");
    EXPECT_FALSE(goal.IsComplete());

    Match({{0, 1}});
    ASSERT_TRUE(Finish());
    EXPECT_EQ(goal.count, 9);
    EXPECT_TRUE(goal.IsComplete()) << "the water reached the ninth row";
    EXPECT_TRUE(counters[0]->complete);
}

TEST_F(FloodGoalTest, ACompleteFloodCountsNoMoreSoda) {
    Flood({"F", "R"}, 2);
    FloodGoal& goal = Goal();
    ASSERT_TRUE(goal.IsComplete()) << "two rows, the water at the second";
    Match({{0, 1}});
    ASSERT_TRUE(Finish());
    // The soda is matched all the same, but the count stays at the number of rows and does not run
    // past it.
    EXPECT_EQ(goal.count, 2);
}

TEST_F(FloodGoalTest, TheSurfaceShowsOnceTheLevelStartsAndClimbsAfterTheRow) {
    TestWorld::Options o;
    o.specials.emplace('F', TestWorld::Special{"LifeBuoyChip", SlotContent::Type::Chip, ItemColor::Blue});
    // Play is called directly because Flood would announce the level start at once, and the hidden
    // surface could not be seen.
    Play({"R", "G", "B", "F", "Y"}, {{"FloodGoal", {{"count", 2}}}}, {}, o);
    FloodGoal& goal = Goal();
    ASSERT_TRUE(goal.sodaLevel);
    EXPECT_FALSE(goal.sodaLevel->gameObject().activeInHierarchy()) << "hidden until the level starts";
    Project::onLevelStart.Invoke();
    world->Frames(60);
    ASSERT_TRUE(goal.sodaLevel);
    EXPECT_TRUE(goal.sodaLevel->gameObject().activeInHierarchy());
    // The surface stands 0.7 high for each flooded row: a count of 2 gives 1.4.
    EXPECT_NEAR(goal.sodaLevel->transform().localPosition().y, goal.SurfaceHeight(), 1e-4);
    EXPECT_NEAR(goal.SurfaceHeight(), 2 * 0.7f, 1e-4);

    Match({{0, 1}});
    // Counted as the soda starts to go.
    ASSERT_TRUE(world->StepUntil([&] { return goal.count == 3; }, 30, "the soda counted"));
    // Stepping stopped as soon as the count changed, so the surface has hardly left 1.4 and its
    // speed can be measured from here. Waiting for the field to rest would miss the climb.
    const float from = goal.sodaLevel->transform().localPosition().y;
    EXPECT_NEAR(from, 2 * 0.7f, 0.06f);
    // Six frames stand for the tenth of a second: 5 rows a second over 0.1 s is half a row, or
    // 0.35.
    world->Frames(6);
    // Five rows a second: a tenth of a second climbs half a row.
    EXPECT_NEAR(goal.sodaLevel->transform().localPosition().y - from, 0.5f * 0.7f, 0.02f);
    ASSERT_TRUE(Finish());
    world->Frames(60);
    EXPECT_NEAR(goal.sodaLevel->transform().localPosition().y, 3 * 0.7f, 1e-4);
}

TEST_F(FloodGoalTest, TheWindowOfATallLevelFollowsTheWaterUp) {
    Flood(kColumn, 6);
    FloodGoal& goal = Goal();
    EXPECT_EQ(goal.GetDirection(), DeepLevelDirection::Up);
    // Row 6 of a nine-row window starting at the bottom: the window moves 6 - 0 - 4 rows.
    EXPECT_EQ(goal.ChangeDeepIndex(), 2);
    SessionInfo::current->deepIndex = 3;
    // With the window already at 3 the same sum gives 6 - 3 - 4 = -1: the result is a signed
    // shift, not a new position, and may point back down.
    EXPECT_EQ(goal.ChangeDeepIndex(), -1);
}

TEST_F(FloodGoalTest, TheFloodRowComesBackWithASavedSession) {
    // Starts at 1 and collects a soda before saving, so that the restored 2 cannot be mistaken for
    // the value from the setup.
    Flood({"R", "G", "B", "F", "Y"}, 1);
    Match({{0, 1}});
    ASSERT_TRUE(Finish());
    ASSERT_EQ(Goal().count, 2);

    std::shared_ptr<SessionInfo> restored = RestoreOnNewField(SessionInfo::current->ToXml());
    ASSERT_TRUE(restored);
    auto* goal = GoalTest::Goal<FloodGoal>();
    ASSERT_NE(goal, nullptr);
    EXPECT_EQ(goal->count, 2);
    // The restored session does not pass through Flood, so the start is announced here before the
    // falling map is read. For a count of 2, row 0 rises, rows 1 and 2 stay and row 3 falls.
    Project::onLevelStart.Invoke();
    EXPECT_EQ(Falls(0), "up");
    EXPECT_EQ(Falls(1), "still");
    EXPECT_EQ(Falls(2), "still");
    EXPECT_EQ(Falls(3), "down");
}

// On screen: the surface lies across the board at the flood row's lower edge, under the target
// panel's counter of rows left, and climbs a row after a soda chip.
TEST_F(FloodGoalTest, TheSurfaceLiesAtTheFloodRowUnderItsCounter) {
    TestWorld::Options o;
    o.screen = engine::HeadlessOptions{540, 960};
    o.specials.emplace('F', TestWorld::Special{"LifeBuoyChip", SlotContent::Type::Chip, ItemColor::Blue});
    Play({"RGBYR", "GBYRG", "BFRGB", "YRGBY", "RGBYR", "GBFRG"}, {{"FloodGoal", {{"count", 2}}}}, {}, o);
    TargetPanel& panel = TargetPanel::Create(world->engine().world(), 240);
    panel.Show(SessionInfo::current->GetGoals(), *SessionInfo::current);
    Project::onLevelStart.Invoke();
    world->Frames(60);
    FloodGoal& goal = Goal();
    ASSERT_TRUE(goal.sodaLevel);
    ASSERT_EQ(panel.counters.size(), 1u);
    EXPECT_EQ(Shown(panel.counters[0]), "4") << "six rows, the water at the second";
    // Compares in world space, strictly between the centres of two slots in column 0. A count of 2
    // puts the surface between rows 1 and 2, a count of 3 between rows 2 and 3.
    const auto surfaceBetween = [&](int below, int above) {
        const float y = goal.sodaLevel->transform().position().y;
        return world->At(0, below).transform().position().y < y &&
               y < world->At(0, above).transform().position().y;
    };
    EXPECT_TRUE(surfaceBetween(1, 2));
    // The size is local, so it is scaled to world units before being compared with the distance
    // between the centres of the first and last columns. This is a lower limit; a wider surface
    // passes.
    const float width = goal.sodaLevel->size.x * goal.sodaLevel->transform().lossyScale().x;
    EXPECT_GE(width, world->At(4, 0).transform().position().x - world->At(0, 0).transform().position().x)
        << "it spans the board";
    SaveShot("flood.png");

    // The soda in the third row from the top, at (1, 3); the count goes to 3 and 6 - 3 = 3 rows
    // remain.
    Match({{1, 3}});
    ASSERT_TRUE(Finish());
    world->Frames(60);
    EXPECT_EQ(goal.count, 3);
    EXPECT_EQ(Shown(panel.counters[0]), "3");
    EXPECT_TRUE(surfaceBetween(2, 3));
    SaveShot("flood-raised.png");
}

// Obstacles that belong with one goal answer to it and to no other.
struct BelongCase {
    const char* name;
    // Selects the obstacle to question: 'g' the glass, 'b' the bear, 'f' the soda chip. A new
    // letter needs its own branch in the test body.
    char piece;
    const char* goal;
    bool belongs;
};

class ObstacleGoalTest : public GoalTest, public ::testing::WithParamInterface<BelongCase> {};

TEST_P(ObstacleGoalTest, BelongsWithItsOwnGoalOnly) {
    const BelongCase& c = GetParam();
    TestWorld::Options o;
    o.specials.emplace('F', TestWorld::Special{"LifeBuoyChip", SlotContent::Type::Chip, ItemColor::Blue});
    o.design = obstacles_test::WithBig("GummyBear", SlotContent::Type::Modifier, {0, 0});
    // The same board serves all rows and holds the three pieces together, with the glass under the
    // soda chip at (2, 2). The session has no goals; the one to test against is fetched by name as
    // a prefab.
    Play({"RGF", "GBR", "BRG"}, {}, {{{2, 2}, {"Glass", 2}}}, o);
    const engine::Ref<ILevelGoal> goal = Content::GetPrefab<ILevelGoal>(c.goal);
    ASSERT_TRUE(goal) << c.goal;
    // Stays null for an unknown letter or a piece that is not where it is expected, and the
    // assertion below stops the test before it is used.
    const IGoalExclusive* piece = nullptr;
    if (c.piece == 'g') piece = ModifierAt<Glass>(2, 2);
    if (c.piece == 'b') piece = ModifierAt<GummyBear>(0, 0);
    if (c.piece == 'f') piece = dynamic_cast<LifeBuoyChip*>(world->At(2, 2).chip().get());
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(piece->IsCompatibleWithGoal(*goal), c.belongs);
}

// Each piece has one row with its own goal and at least one with a foreign goal, so an answer that
// is always the same would fail.
INSTANTIATE_TEST_SUITE_P(Pieces, ObstacleGoalTest,
                         ::testing::Values(BelongCase{"GlassWithGlassGoal", 'g', "GlassGoal", true},
                                           BelongCase{"GlassWithDirtGoal", 'g', "DirtGoal", false},
                                           BelongCase{"GlassWithColourGoal", 'g', "ColorCollectionGoal",
                                                      false},
                                           BelongCase{"SodaWithFloodGoal", 'f', "FloodGoal", true},
                                           BelongCase{"SodaWithTimerGoal", 'f', "TimerGoal", false},
                                           BelongCase{"BearWithBearGoal", 'b', "GummyBearGoal", true},
                                           BelongCase{"BearWithFloodGoal", 'b', "FloodGoal", false}),
                         testing_support::ByName{});

} // namespace

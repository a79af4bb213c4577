// The tap rule on literal boards: which groups a tap clears, the special chips big groups leave,
// the helper pictures that mark those groups, tapped bombs and their mixes, and taps refused.

#include "GroupRuleTestKit.h"

#include "support/ParamName.h"

#include "core/content/IColored.h"
#include "core/content/ISlotContent.h"
#include "core/presentation/SpriteHelper.h"
#include "core/session/SessionInfo.h"

#include "engine/GameObject.h"

#include <string>
#include <vector>

using namespace group_rule_test;

namespace {

// A table with one row, the shape of the L of five in the rule's description.
constexpr const char* kLRule = R"(
  <Prototype name="TapLRule" kind="MatchClickRule">
    <Values slotRenderer="Board">
      <combination bomb="SimpleBomb" minCount="4" minVCount="1" minHCount="1" helper="bomb_simple"/>
    </Values>
  </Prototype>)";

class ClickRule : public GroupRuleTest {
protected:
    TestWorld& StartTap(std::vector<std::string> rows, std::string rule = "MatchClickRule") {
        TestWorld::Options o;
        o.prototypes = kLRule;
        TestWorld& w = Start(std::move(rows), std::move(rule), std::move(o));
        NoteMoves();
        return w;
    }
    MatchClickRule& Rule() { return *engine::RefCast<MatchClickRule>(world->session().rule); }
    // A finger on the cell, as the input router passes a touch that begins there.
    void Tap(int x, int y) { Rule().Control(true, true, false, PointOf(x, y)); }
    std::string HelperOf(int x, int y) {
        engine::Ref<ISlotContent> c = world->At(x, y).GetCurrentContent();
        auto* helper = c ? c->gameObject().GetComponent<SpriteHelper>() : nullptr;
        return helper ? helper->picture() : "(no helper)";
    }
};

struct TapCase {
    const char* name;
    const char* rule;
    std::vector<std::string> board;
    int2 tap;
    std::vector<std::string> after;
    int moves;
};

class TapCases : public ClickRule, public ::testing::WithParamInterface<TapCase> {};

// Boards have no generators: what a tap clears stays empty once the chips above have fallen.
const TapCase kTapCases[] = {
    {"AnLOfFiveLeavesItsBombInRedAtTheTappedCell",
     "TapLRule",
     {"YBGB", //
      "RBGY", //
      "RGBY", //
      "RRRG"},
     {0, 0},
     {"___B", //
      "_BGY", //
      "YBGY", //
      "SGBG"},
     1},
    {"AGroupTooSmallForTheTableLeavesNothing",
     "MatchClickRule",
     {"YBGB", //
      "RBGY", //
      "GGBY", //
      "RRRG"},
     {1, 0},
     {"___B", //
      "YBGY", //
      "RBGY", //
      "GGBG"},
     1},
    {"ASingleCellIsNoGroupAndCostsNothing",
     "MatchClickRule",
     {"RGB", //
      "GRR"},
     {0, 0},
     {"RGB", //
      "GRR"},
     0},
    {"ABlockEndsTheGroup",
     "MatchClickRule",
     {"RR#RR", //
      "GBYBG"},
     {0, 1},
     {"__#RR", //
      "GBYBG"},
     1},
    {"AHoleEndsTheGroup",
     "MatchClickRule",
     {"RR.RR", //
      "GBYBG"},
     {1, 1},
     {"__.RR", //
      "GBYBG"},
     1},
    // The pearl matches every colour: the reds, the blues and the green below it make one group
    // of six, which leaves the grey bomb.
    {"APearlJoinsEveryColourAroundIt",
     "MatchClickRule",
     {"RRQBB", //
      "GYGYY"},
     {0, 1},
     {"A____", //
      "GY_YY"},
     1},
    {"ADiagonalNeighbourIsNotInTheGroup",
     "MatchClickRule",
     {"GR", //
      "RR", //
      "YG", //
      "GY", //
      "BB"},
     {0, 3},
     {"__", //
      "G_", //
      "YG", //
      "GY", //
      "BB"},
     1},
};

INSTANTIATE_TEST_SUITE_P(Boards, TapCases, ::testing::ValuesIn(kTapCases), testing_support::ByName{});

TEST_P(TapCases, TheTapClearsItsGroupAndNothingElse) {
    const TapCase& c = GetParam();
    TestWorld& w = StartTap(c.board, c.rule);
    ASSERT_EQ(Rule().GetMode(), PlayingMode::Wait);
    Tap(c.tap.x, c.tap.y);
    ASSERT_TRUE(w.Settle());
    EXPECT_EQ(w.Board(), c.after);
    EXPECT_EQ(MovesSpent(), c.moves);
    EXPECT_FALSE(Rule().matching);
}

TEST_F(ClickRule, TheSpecialChipTakesTheColourOfTheGroup) {
    TestWorld& w = StartTap({"YBGB", "RBGY", "RGBY", "RRRG"}, "TapLRule");
    Tap(0, 0);
    ASSERT_TRUE(w.Settle());
    const engine::Ref<ISlotContent> bomb = w.At(0, 0).GetCurrentContent();
    ASSERT_TRUE(bomb && bomb->colored());
    EXPECT_EQ(bomb->colored()->color(), ItemColor::Red);
    EXPECT_EQ(Rule().totals.specialChips, 1);
}

struct TableCase {
    const char* name;
    std::vector<std::string> board;
    // The lowest red of its column, so that what it leaves stays there.
    int2 tap;
    // The prototype left at the tapped cell; empty for none.
    const char* made;
};

class ShippedTable : public ClickRule, public ::testing::WithParamInterface<TableCase> {};

// The shipped table from the top: nine or more leave the colour bomb, six over three rows and three
// columns the line bomb, five or more the plain grey bomb.
const TableCase kTableCases[] = {
    {"NineMakeTheColourBomb", {"RRRY", "RRRB", "RRRG", "GBYY"}, {0, 1}, "GrayColorBomb"},
    {"SixOverThreeRowsAndColumnsMakeTheLineBomb", {"RBBY", "RRRB", "RGRG", "GBYY"}, {0, 1}, "GrayLineBomb"},
    {"SixOnTwoRowsMakeThePlainBomb", {"GBBY", "YGBB", "RRRG", "RRRY"}, {0, 0}, "GrayBomb"},
    {"FourMakeNothing", {"GBBY", "YGBB", "RRGG", "RRYB"}, {0, 0}, ""},
};

INSTANTIATE_TEST_SUITE_P(Groups, ShippedTable, ::testing::ValuesIn(kTableCases), testing_support::ByName{});

TEST_P(ShippedTable, TheFirstRowTheGroupFitsSaysWhatItLeaves) {
    const TableCase& c = GetParam();
    TestWorld& w = StartTap(c.board);
    Tap(c.tap.x, c.tap.y);
    ASSERT_TRUE(w.Settle());
    const std::string made = c.made;
    EXPECT_EQ(Rule().totals.specialChips, made.empty() ? 0 : 1);
    if (!made.empty()) {
        const engine::Ref<ISlotContent> left = w.At(c.tap.x, c.tap.y).GetCurrentContent();
        EXPECT_EQ(left ? left->name() : "(nothing)", made) << testing::PrintToString(w.Board());
    }
}

TEST_F(ClickRule, WhileThePlayerChoosesTheChipsOfABigGroupShowWhatItWouldLeave) {
    TestWorld& w = StartTap({"RRBBY", //
                             "RRYGG", //
                             "RGBYB"});
    // Five reds leave the grey bomb: each shows its picture; the pairs show nothing.
    for (int2 red : {int2{0, 2}, int2{1, 2}, int2{0, 1}, int2{1, 1}, int2{0, 0}})
        EXPECT_EQ(HelperOf(red.x, red.y), "bomb_simple") << red.ToString();
    EXPECT_EQ(HelperOf(2, 2), "");
    EXPECT_EQ(HelperOf(3, 1), "");

    Tap(0, 0);
    w.Frames(3);
    ASSERT_EQ(Rule().GetMode(), PlayingMode::Matching);
    for (const engine::Ref<ISlotContent>& c : ILiveContent::GetAll<ISlotContent>()) {
        auto* helper = c->gameObject().GetComponent<SpriteHelper>();
        EXPECT_TRUE(!helper || helper->picture().empty())
            << c->name() << " still shows " << helper->picture();
    }
    ASSERT_TRUE(w.Settle());
    // The grey bomb left behind is no group of its own: nothing is marked.
    EXPECT_EQ(HelperOf(0, 0), "(no helper)");
}

struct SuitCase {
    const char* name;
    std::vector<int2> cells;
    MatchClickRule::Combination row;
    bool suitable;
};

class Suitability : public ClickRule, public ::testing::WithParamInterface<SuitCase> {};

MatchClickRule::Combination Row(int count, int v, int h, bool vert) {
    MatchClickRule::Combination row;
    row.minCount = count;
    row.minVCount = v;
    row.minHCount = h;
    row.vert = vert;
    return row;
}

const std::vector<int2> kTall = {{0, 0}, {0, 1}, {0, 2}, {1, 0}}; // 3 rows, 2 columns
const std::vector<int2> kWide = {{0, 0}, {1, 0}, {2, 0}, {0, 1}}; // 2 rows, 3 columns
const std::vector<int2> kSquare = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};

const SuitCase kSuitCases[] = {
    {"ATallGroupFitsAnUprightRow", kTall, Row(4, 1, 0, true), true},
    {"ATallGroupMissesALevelRow", kTall, Row(4, 1, 0, false), false},
    {"AWideGroupFitsALevelRow", kWide, Row(4, 0, 1, false), true},
    {"AWideGroupMissesAnUprightRow", kWide, Row(4, 0, 1, true), false},
    {"EqualMinimaIgnoreTheDirection", kSquare, Row(4, 1, 1, true), true},
    {"TooFewCellsMissTheRow", kSquare, Row(5, 0, 0, false), false},
    {"TooNarrowAGroupMissesTheRow", kWide, Row(4, 0, 3, false), false},
};

INSTANTIATE_TEST_SUITE_P(Shapes, Suitability, ::testing::ValuesIn(kSuitCases), testing_support::ByName{});

TEST_P(Suitability, TheGroupsExtentsAndSizeDecide) {
    const SuitCase& c = GetParam();
    StartTap({"RRRR", "RRRR", "RRRR"});
    std::vector<engine::Ref<ISlotContent>> contents;
    for (int2 cell : c.cells)
        contents.push_back(world->At(cell.x, cell.y).GetCurrentContent());
    EXPECT_EQ(c.row.IsSuitable(contents), c.suitable);
}

struct BombCase {
    const char* name;
    std::vector<std::string> board;
    int2 tap;
    std::vector<std::string> after;
    int mixes;
};

class BombTaps : public ClickRule, public ::testing::WithParamInterface<BombCase> {};

const BombCase kBombCases[] = {
    // No neighbour it pairs with: it goes off alone, clearing the eight cells around it.
    {"ALonelyGreyBombBlastsItsNeighbours",
     {"GYBGG", //
      "YABYR", //
      "BGYBR"},
     {1, 1},
     {"___GG", //
      "___YR", //
      "___BR"},
     0},
    // Two grey bombs mix into the big blast: five by five around the tapped one.
    {"TwoGreyBombsMixIntoTheBigBlast",
     {"GYBGYB", //
      "YAABYR", //
      "BGYBGR"},
     {1, 1},
     {"____YB", //
      "____YR", //
      "____GR"},
     1},
};

INSTANTIATE_TEST_SUITE_P(Bombs, BombTaps, ::testing::ValuesIn(kBombCases), testing_support::ByName{});

TEST_P(BombTaps, ATappedBombGoesOffOrMixesForOneMove) {
    const BombCase& c = GetParam();
    TestWorld& w = StartTap(c.board);
    FeedbackLog feedback;
    Tap(c.tap.x, c.tap.y);
    ASSERT_TRUE(w.SettleAfterGravityLocks("the blast"));
    EXPECT_EQ(w.Board(), c.after);
    EXPECT_EQ(MovesSpent(), 1);
    EXPECT_EQ(Rule().totals.mixes, c.mixes);
    EXPECT_EQ(std::count(feedback.cues.begin(), feedback.cues.end(), "Mix"), c.mixes);
}

TEST_F(ClickRule, ATapIsRefusedWhileAnotherRunsAndOnACellTheTutorialDoesNotOffer) {
    const std::vector<std::string> board = {"RRGGY", //
                                            "BYBYB"};
    TestWorld& w = StartTap(board);
    Tap(0, 1);
    Tap(2, 1); // the first tap holds the turn
    ASSERT_TRUE(w.Settle());
    EXPECT_EQ(w.Board(), (std::vector<std::string>{"__GGY", "BYBYB"}));
    EXPECT_EQ(MovesSpent(), 1);

    Slot::interactive = std::vector<int2>{{4, 1}};
    Tap(2, 1);
    w.Frames(10);
    EXPECT_EQ(Rule().GetMode(), PlayingMode::Wait);
    EXPECT_EQ(w.Board(), (std::vector<std::string>{"__GGY", "BYBYB"}));
    EXPECT_EQ(MovesSpent(), 1);
    Slot::interactive.reset();
}

TEST_F(ClickRule, APressOfThePointerTapsTheGroupUnderIt) {
    TestWorld& w = StartWithPointer({"RRGGY", "BYBYB"}, "MatchClickRule");
    PointerThrough({{1, 1}});
    ASSERT_TRUE(w.Settle());
    EXPECT_EQ(w.Board(), (std::vector<std::string>{"__GGY", "BYBYB"}));
    EXPECT_EQ(MovesSpent(), 1);
}

TEST_F(ClickRule, ABoardWithOnlyABombLeftStillHasAMove) {
    StartTap({"RGB", "GAG"});
    EXPECT_TRUE(Rule().IsThereAnyMoves());
    EXPECT_TRUE(Rule().FindMoves().empty());
}

} // namespace

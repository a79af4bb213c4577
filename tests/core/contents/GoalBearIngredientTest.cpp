// The gummy-bear and ingredient goals, over fixture pieces standing for the bear and the ingredient
// (the goals know their pieces by prototype name, from the goal prototype's data).

#include "core/base/Project.h"
#include "core/contents/GummyBear.h"
#include "core/contents/GummyBearGoal.h"
#include "core/contents/IngredientChip.h"
#include "core/contents/IngredientsGoal.h"

#include "GoalTestKit.h"

namespace {

using namespace goals_test;
using obstacles_test::Layers;
using obstacles_test::Under;

// Both pieces are plain SimpleChips, so an ordinary match can take them. The goals find them
// through the names in their Values, which must stay equal to the prototype names above.
constexpr const char* kFixturePieces = R"(
  <Prototype name="TestBear" kind="SimpleChip">
    <Visuals><Sprite name="Body" sprite="chip_purple" size="0.62 0.62"/></Visuals>
  </Prototype>
  <Prototype name="TestIngredient" kind="SimpleChip">
    <Visuals><Sprite name="Body" sprite="chip_orange" size="0.62 0.62"/></Visuals>
  </Prototype>
  <Prototype name="TestBearGoal" kind="GummyBearGoal"><Values bear="TestBear"/></Prototype>
  <Prototype name="TestIngredientsGoal" kind="IngredientsGoal"><Values ingredient="TestIngredient"/></Prototype>
)";

class BearIngredientGoalTest : public GoalTest {
protected:
    // Starts a session whose boards may use 'X' for the bear and 'N' for the ingredient; `under`
    // lays modifiers beneath the chips.
    TestWorld& PlayWith(std::vector<std::string> rows, std::vector<GoalSetup> goals, Layers under = {}) {
        TestWorld::Options o;
        o.prototypes = kFixturePieces;
        o.specials = {{'X', {"TestBear", SlotContent::Type::Chip, ItemColor::Purple}},
                      {'N', {"TestIngredient", SlotContent::Type::Chip, ItemColor::Orange}}};
        return Play(std::move(rows), std::move(goals), std::move(under), o);
    }
};

TEST_F(BearIngredientGoalTest, TheBearGoalShowsTheBearsLeftAsEachReportsItsCollection) {
    PlayWith({"XRXG"}, {{"TestBearGoal", {}}}, {{{1, 0}, {"Dirt", 1}}});
    auto* goal = Goal<GummyBearGoal>();
    // The listener keeps a raw pointer to the goal, so the goal has to outlive the destructions
    // that follow. The null test comes first because the handler reads through the reference.
    ASSERT_TRUE(goal);
    // A bear asks for its flight when its destruction ends.
    Project::onSlotContentDestroyed.AddListener([goal](const engine::Ref<ISlotContent>& c) {
        if (c && c->EqualContent(goal->bear.get())) goal->FlyCollection(*c);
    });
    const std::vector<engine::Ref<TargetCounter>> counters = Counters(*goal);
    EXPECT_EQ(Shown(counters[0]), "2");
    // The slot under dirt rates 100 although its chip is an ordinary red one; the slot that openly
    // holds a bear rates 0.
    EXPECT_EQ(goal->GetAssess(world->At(1, 0)), 100) << "dirt may hide a bear";
    EXPECT_EQ(goal->GetAssess(world->At(0, 0)), 0);

    Match({{0, 0}});
    // The field has to come to rest before the counter is read, because the bear is reported when
    // its destruction ends, not when it is hit. Two bears less one leaves "1".
    ASSERT_TRUE(Finish());
    EXPECT_EQ(goal->LiveBears(), 1);
    EXPECT_EQ(Shown(counters[0]), "1");
    EXPECT_FALSE(goal->IsComplete());
    Match({{2, 0}});
    ASSERT_TRUE(Finish());
    EXPECT_TRUE(goal->IsComplete());
    EXPECT_TRUE(counters[0]->complete);
}

// The counts are static members, so two goals with a target of 3 hold 3 between them, not 6.
// Taking one ingredient must give 2, and both goals' counters must show it.
TEST_F(BearIngredientGoalTest, IngredientGoalsShareOneCountThatCountsEachIngredientOnce) {
    PlayWith({"NRG", "YNB", "RGB"}, {{"TestIngredientsGoal", {{"target", 3}, {"active", 2}}},
                                     {"TestIngredientsGoal", {{"target", 3}, {"active", 2}}}});
    auto* first = Goal<IngredientsGoal>(0);
    auto* second = Goal<IngredientsGoal>(1);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(IngredientsGoal::targetCount, 3);
    EXPECT_EQ(IngredientsGoal::activeCount, 2);
    const std::vector<engine::Ref<TargetCounter>> one = Counters(*first);
    const std::vector<engine::Ref<TargetCounter>> two = Counters(*second);

    // Clearing under an ingredient lets it fall: slots below one rate higher.
    EXPECT_GT(first->GetAssess(world->At(1, 0)), 0);
    // Column 2 holds no ingredient, so clearing its bottom slot helps nothing; column 1 has one at
    // row 1, right above the slot rated before.
    EXPECT_EQ(first->GetAssess(world->At(2, 0)), 0);

    Match({{1, 1}});
    ASSERT_TRUE(Finish());
    EXPECT_EQ(IngredientsGoal::targetCount, 2);
    EXPECT_EQ(Shown(one[0]), "2");
    EXPECT_EQ(Shown(two[0]), "2");
    // A chip that is no ingredient counts for nothing.
    Match({{2, 1}});
    ASSERT_TRUE(Finish());
    EXPECT_EQ(IngredientsGoal::targetCount, 2);

    // The setup asked for 3, so reading 2 here shows that progress comes from the saved record.
    // The goal and its counters are fetched again below, since the earlier ones belong to the
    // session before the restore.
    std::shared_ptr<SessionInfo> restored = RestoreOnNewField(SessionInfo::current->ToXml());
    ASSERT_TRUE(restored);
    EXPECT_EQ(IngredientsGoal::targetCount, 2);
    EXPECT_EQ(IngredientsGoal::activeCount, 2);
    auto* goal = Goal<IngredientsGoal>(0);
    ASSERT_TRUE(goal);
    const std::vector<engine::Ref<TargetCounter>> counters = Counters(*goal);
    // The board's other ingredient, at the top of column 0, survived the restore and is still
    // counted: 2 becomes 1.
    Match({{0, 2}});
    ASSERT_TRUE(Finish());
    EXPECT_EQ(IngredientsGoal::targetCount, 1);
    EXPECT_FALSE(goal->IsComplete());
    // Two ingredients on the board cannot meet a target of 3, so the last step is set by hand and
    // the counters are told to refresh.
    IngredientsGoal::targetCount = 0;
    goal->ForceUpdateCounters();
    EXPECT_TRUE(goal->IsComplete());
    EXPECT_TRUE(counters[0]->complete);
}

// The board's own bear, under dirt, and the goal of Goals.xml that counts it.
TEST_F(GoalTest, TheGummyBearGoalCountsTheBoardsBearWhenItIsFreed) {
    TestWorld::Options o;
    // The bear is placed as a large modifier from cell (0, 0), not as a chip, so the goal must
    // find it under the chips.
    o.design = obstacles_test::WithBig("GummyBear", SlotContent::Type::Modifier, {0, 0});
    Play({"RGB", "GBR", "BRG"}, {{"GummyBearGoal", {}}}, {{{1, 2}, {"Dirt", 1}}}, o);
    auto* goal = Goal<GummyBearGoal>();
    ASSERT_TRUE(goal && goal->bear);
    const std::vector<engine::Ref<TargetCounter>> counters = Counters(*goal);
    EXPECT_EQ(Shown(counters[0]), "1");
    EXPECT_EQ(goal->GetAssess(world->At(1, 2)), 100);
    EXPECT_TRUE(ILiveContent::GetAll<GummyBear>().front()->IsCompatibleWithGoal(*goal));

    // The match takes the dirt and frees the bear; the bear's own report refreshes the counter.
    Match({{1, 2}, {2, 2}});
    ASSERT_TRUE(Finish());
    // No listener is added in this test, unlike the one with fixture bears: the flight is asked
    // for by the GummyBear itself.
    EXPECT_EQ(ILiveContent::Count<GummyBear>(), 0);
    EXPECT_TRUE(goal->IsComplete());
    EXPECT_TRUE(counters[0]->complete);
}

TEST_F(GoalTest, IngredientsAskTheIngredientsGoalHowManyMayBeOut) {
    Play({"RGB"}, {{"IngredientsGoal", {{"target", 4}, {"active", 2}}}});
    auto* goal = Goal<IngredientsGoal>();
    ASSERT_TRUE(goal);
    // The limit is read through the interface and not the concrete goal. It must give the "active"
    // value, 2, and not the target of 4.
    const auto* target = dynamic_cast<const IIngredientsTarget*>(goal);
    ASSERT_TRUE(target);
    EXPECT_EQ(target->ActiveCount(), 2);
    engine::Ref<IngredientChip> chip = Content::GetPrefab<IngredientChip>("IngredientChip");
    ASSERT_TRUE(chip);
    EXPECT_TRUE(chip->IsCompatibleWithGoal(*goal));
}

} // namespace

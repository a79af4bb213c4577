/*
 * Checks dynamite from three sides: how a hit takes it, how its count is drawn, and how
 * DynamiteReaction counts it down. Boards are built with the counts given by the level design,
 * then a test hits the slot or runs the reaction through React. The run's result, the session's
 * moves and score, and the layer and pictures of the dynamite are compared afterwards. The layer
 * is the count itself, so the drawn counter and the warning have to follow it.
 */
#include "ObstacleTestKit.h"

#include "core/contents/Dynamite.h"
#include "core/contents/DynamiteReaction.h"

#include "support/ParamName.h"

#include <ostream>

namespace obstacles_test {
namespace {

class DynamiteTest : public ObstacleTest {
protected:
    // Null when the slot's chip is missing or is something else, so a test that needs the dynamite
    // asserts on it first.
    Dynamite* At(int x, int y) { return dynamic_cast<Dynamite*>(world->At(x, y).chip().get()); }
};

struct DynamiteHitCase {
    const char* name;
    int count;
    HitReason reason;
};
// GoogleTest finds this by argument lookup and prints the case's name in a failure instead of its
// raw bytes.
void PrintTo(const DynamiteHitCase& c, std::ostream* os) {
    *os << c.name;
}

class DynamiteHitTest : public DynamiteTest, public ::testing::WithParamInterface<DynamiteHitCase> {};

// Whatever its count, one hit takes it: 1 point from the hit, 1 more from its destruction.
TEST_P(DynamiteHitTest, OneHitDestroysItWithOnePointAndOneMore) {
    const DynamiteHitCase& c = GetParam();
    TestWorld::Options o;
    o.design = Counts({{{0, 0}, c.count}});
    Build({"D"}, {}, o);
    // Taken before the hit, so that the points which reach the session can be told from the one
    // Hit returns. The difference is 1 and not 2: Hit hands its point to the caller and does not
    // add it to the session.
    const int score = world->session().GetScore();
    // A match has to name the slots it is made of; a hit with no reason needs no group.
    const HitContext context = c.reason == HitReason::Matching
                                   ? HitContext(HitReason::Matching, {world->At(0, 0).Self<Slot>()})
                                   : HitContext();
    EXPECT_EQ(world->At(0, 0).Hit(context), 1);
    ASSERT_TRUE(Finish());
    EXPECT_EQ(world->Board(), std::vector<std::string>{"_"});
    EXPECT_EQ(world->session().GetScore() - score, 1) << "the destruction's own point";
}

// Counts 1 and 99 are the ends of the range a level may use, 7 lies between them.
const DynamiteHitCase kDynamiteHitCases[] = {
    {"CountSevenByAMatch", 7, HitReason::Matching},
    {"CountSevenByABlast", 7, HitReason::Unknown},
    {"CountOne", 1, HitReason::Unknown},
    {"CountNinetyNine", 99, HitReason::Matching},
};
INSTANTIATE_TEST_SUITE_P(Obstacles, DynamiteHitTest, ::testing::ValuesIn(kDynamiteHitCases),
                         testing_support::ByName{});

TEST_F(DynamiteTest, AHitItRefusesLeavesItsCount) {
    TestWorld::Options o;
    o.design = Counts({{{0, 0}, 6}});
    Build({"D"}, {}, o);
    Dynamite* d = At(0, 0);
    ASSERT_NE(d, nullptr);
    d->birthDate = 1 << 20; // made by the match being resolved: immune to it
    EXPECT_EQ(world->At(0, 0).Hit(HitContext()), 0);
    EXPECT_FALSE(d->destroying());
    // The layer and the drawn number are checked apart, as a refused hit must change neither.
    EXPECT_EQ(d->layer(), 6);
    EXPECT_EQ(d->counter.shown(), 6);
}

struct CounterCase {
    const char* name;
    int count;
    bool tens;
    bool warning;
};
void PrintTo(const CounterCase& c, std::ostream* os) {
    *os << c.name;
}

class DynamiteCounterTest : public DynamiteTest, public ::testing::WithParamInterface<CounterCase> {};

TEST_P(DynamiteCounterTest, ShowsItsCountAndTheWarningForTheLastThree) {
    const CounterCase& c = GetParam();
    TestWorld::Options o;
    o.design = Counts({{{0, 0}, c.count}});
    Build({"D"}, {}, o);
    Dynamite* d = At(0, 0);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->counter.shown(), c.count);
    // The warning object must exist even when it is not due, since it is switched on and off and
    // not created on demand.
    ASSERT_TRUE(d->warningObject);
    EXPECT_EQ(d->warningObject->activeSelf(), c.warning);
    engine::Transform* ones = d->transform().Find("Ones");
    engine::Transform* tens = d->transform().Find("Tens");
    ASSERT_TRUE(ones && tens);
    EXPECT_TRUE(ones->gameObject().activeSelf());
    // For a count of 12 this is digit_2, with the tens digit shown beside it; for 3 it is digit_3
    // and the tens are hidden.
    EXPECT_EQ(ones->gameObject().GetComponent<engine::SpriteRenderer>()->sprite,
              "digit_" + std::to_string(c.count % 10));
    EXPECT_EQ(tens->gameObject().activeSelf(), c.tens);
}

// Three and four lie on either side of the point where the warning starts.
const CounterCase kCounterCases[] = {
    {"Three", 3, false, true},
    {"Four", 4, false, false},
    {"Twelve", 12, true, false},
};
INSTANTIATE_TEST_SUITE_P(Obstacles, DynamiteCounterTest, ::testing::ValuesIn(kCounterCases),
                         testing_support::ByName{});

TEST_F(DynamiteTest, MadeInPlayItTakesALevelColourAndACountFromItsRange) {
    Build({"RG", "BY"});
    // Colour and count are drawn at random, so twenty are made, in turn at (0, 0) and (1, 0). Both
    // ends of randomLayerRange are allowed values.
    for (int i = 0; i < 20; ++i) {
        engine::Ref<Dynamite> d = world->field().Add<Dynamite>(int2{i % 2, 0}, ItemColor::Unknown);
        ASSERT_TRUE(d);
        EXPECT_GE(d->layer(), d->randomLayerRange.x);
        EXPECT_LE(d->layer(), d->randomLayerRange.y);
        EXPECT_EQ(d->counter.shown(), d->layer());
        EXPECT_TRUE(world->session().colorMask.count(d->color())) << static_cast<int>(d->color());
    }
}

class DynamiteReactionTest : public DynamiteTest {};

TEST_F(DynamiteReactionTest, EachDynamiteCountsDownOnceAndNoneBlowsAboveZero) {
    TestWorld::Options o;
    // The counts become 4 and 1, which puts one dynamite on each side of the warning limit.
    // Neither reaches 0, so nothing is produced and no moves are lost.
    o.design = Counts({{{0, 0}, 5}, {{1, 0}, 2}});
    Build({"DD"}, {}, o);
    const int moves = world->session().GetMovesCount();
    const Run run = React(std::make_shared<DynamiteReaction>());
    EXPECT_TRUE(run.produced.empty());
    EXPECT_EQ(At(0, 0)->layer(), 4);
    EXPECT_EQ(At(1, 0)->layer(), 1);
    EXPECT_EQ(At(1, 0)->counter.shown(), 1);
    EXPECT_TRUE(At(1, 0)->warningObject->activeSelf());
    EXPECT_FALSE(At(0, 0)->warningObject->activeSelf());
    EXPECT_EQ(world->session().GetMovesCount(), moves);
}

// Two at 1 both reach 0 in one pass and both blow in the same run; the moves are gone, so the
// move check loses the level, and the run ends (the counter only counts up: burning moves one by
// one would never reach zero).
TEST_F(DynamiteReactionTest, TwoAtOneBothBlowAndTheMovesAreUsedUp) {
    TestWorld::Options o;
    o.design = Counts({{{0, 0}, 1}, {{2, 0}, 1}});
    Build({"DRD"}, {}, o);
    // With no moves to begin with, the zero checked after the run would prove nothing.
    ASSERT_GT(world->session().GetMovesCount(), 0);
    const Run run = React(std::make_shared<DynamiteReaction>(), 120);
    ASSERT_TRUE(run.ended);
    // Two explosions still give a single Gravity result, as they belong to one run.
    EXPECT_EQ(run.produced, std::vector{ReactionResult::Gravity});
    EXPECT_EQ(world->session().GetMovesCount(), 0);
    EXPECT_TRUE(world->session().OutOfLimit());
    for (int x : {0, 2}) {
        ASSERT_NE(At(x, 0), nullptr) << "an explosion is no destruction: the dynamite stays";
        EXPECT_EQ(At(x, 0)->layer(), 0);
        auto* animator = dynamic_cast<testing_support::TestWorldAnimator*>(At(x, 0)->animator.get());
        ASSERT_NE(animator, nullptr);
        EXPECT_EQ(animator->Count("Explosion"), 1) << x;
    }
}

TEST_F(DynamiteReactionTest, WithoutDynamiteItEndsAtOnce) {
    Build({"RG"});
    const int moves = world->session().GetMovesCount();
    const Run run = React(std::make_shared<DynamiteReaction>());
    EXPECT_TRUE(run.produced.empty());
    // With nothing to count down, the reaction must not hold up the turn with waits meant for
    // animations.
    EXPECT_LE(run.frames, 2);
    EXPECT_EQ(world->session().GetMovesCount(), moves);
}

} // namespace
} // namespace obstacles_test

#include "ObstacleTestKit.h"

#include "core/contents/IIngredientsTarget.h"
#include "core/contents/IngredientChip.h"
#include "core/contents/IngredientHolder.h"
#include "core/contents/IngredientReaction.h"
#include "core/level/ILevelGoal.h"

#include "support/ParamName.h"

#include <ostream>

namespace obstacles_test {
namespace {

const Under kExit{"IngredientHolder", 1};

struct IngredientHitCase {
    const char* name;
    bool onExit;
    HitReason reason;
    int points;
};
void PrintTo(const IngredientHitCase& c, std::ostream* os) {
    *os << c.name;
}

class IngredientHitTest : public ObstacleTest, public ::testing::WithParamInterface<IngredientHitCase> {};

// No hit takes an ingredient off an exit: no match, no blast, no reaction.
TEST_P(IngredientHitTest, OnlyAnIngredientOnAnExitIsTaken) {
    const IngredientHitCase& c = GetParam();
    Layers under;
    if (c.onExit) under[{0, 0}] = kExit;
    Build({"N"}, under);
    const HitContext context = c.reason == HitReason::Matching
                                   ? HitContext(HitReason::Matching, {world->At(0, 0).Self<Slot>()})
                                   : HitContext(c.reason);
    EXPECT_EQ(world->At(0, 0).Hit(context), c.points);
    ASSERT_TRUE(Finish());
    EXPECT_EQ(world->Board(), std::vector<std::string>{c.points > 0 ? "_" : "N"});
}

const IngredientHitCase kIngredientHitCases[] = {
    {"AMatchOffTheExit", false, HitReason::Matching, 0},
    {"ABlastOffTheExit", false, HitReason::BombExplosion, 0},
    {"TheReactionOffTheExit", false, HitReason::Reaction, 0},
    {"TheReactionOnTheExit", true, HitReason::Reaction, 1},
    {"ABlastOnTheExit", true, HitReason::BombExplosion, 1},
};
INSTANTIATE_TEST_SUITE_P(Obstacles, IngredientHitTest, ::testing::ValuesIn(kIngredientHitCases),
                         testing_support::ByName{});

class IngredientReactionTest : public ObstacleTest {};

// An ingredient on an exit is collected and the field falls; the one that falls onto the exit in
// that cascade is collected by the repeated run; then the reaction ends without asking again.
TEST_F(IngredientReactionTest, CollectsWhatStandsOnExitsAndWhatFallsOntoThemNext) {
    Build({"R", "N", "N"}, {{{0, 0}, kExit}});
    const Run first = React(std::make_shared<IngredientReaction>());
    EXPECT_EQ(first.produced, std::vector{ReactionResult::GravityAndRepeate});
    EXPECT_GE(first.frames, 60) << "a second after the collection";
    EXPECT_EQ(world->Board(), (std::vector<std::string>{"_", "R", "N"}));
    EXPECT_EQ(React(std::make_shared<IngredientReaction>()).produced,
              std::vector{ReactionResult::GravityAndRepeate});
    EXPECT_EQ(world->Board(), (std::vector<std::string>{"_", "_", "R"}));
    const Run last = React(std::make_shared<IngredientReaction>());
    EXPECT_TRUE(last.produced.empty());
    EXPECT_EQ(IngredientChip::lastDestroyDate, 0) << "each run lets ingredients be made again";
}

// On an exit outside the active window the ingredient takes no hit: the reaction must not ask for
// another run, or the rule would repeat it for ever.
TEST_F(IngredientReactionTest, AnIngredientOnAnExitOutsideTheWindowIsNotLoopedOver) {
    Build({"N", "R"}, {{{0, 1}, kExit}});
    world->At(0, 1).isActiveSlot = false;
    const Run run = React(std::make_shared<IngredientReaction>(), 30);
    ASSERT_TRUE(run.ended);
    EXPECT_TRUE(run.produced.empty());
    world->At(0, 1).isActiveSlot = true;
    EXPECT_EQ(world->Board(), (std::vector<std::string>{"N", "R"}));
}

// Only a level with exits runs the reaction at all: the others pay no reaction pass for it.
TEST_F(IngredientReactionTest, OnlyALevelWithExitsRunsIt) {
    Build({"N", "R"}, {{{0, 0}, kExit}});
    EXPECT_TRUE(IngredientReaction().IsSuitable());
    Build({"N", "R"});
    EXPECT_FALSE(IngredientReaction().IsSuitable());
}

TEST_F(IngredientReactionTest, WithoutIngredientsOnExitsItEndsAtOnce) {
    Build({"N", "R"}, {{{0, 0}, kExit}});
    const Run run = React(std::make_shared<IngredientReaction>());
    EXPECT_TRUE(run.produced.empty());
    EXPECT_LE(run.frames, 2);
}

// A goal that lets a number of ingredients be on the board.
class IngredientsProbeGoal : public ILevelGoal, public IIngredientsTarget {
public:
    int active = 2;
    bool complete = false;
    int ActiveCount() const override { return active; }
    bool IsComplete() override { return complete; }
    bool IsFailed() override { return false; }
    void Serialize(pugi::xml_node) const override {}
    void Deserialize(pugi::xml_node, LevelGoalInfo&) override {}
};
class OtherProbeGoal : public IngredientsProbeGoal {};
class PlainProbeGoal : public ILevelGoal {
public:
    bool IsComplete() override { return false; }
    bool IsFailed() override { return false; }
    void Serialize(pugi::xml_node) const override {}
    void Deserialize(pugi::xml_node, LevelGoalInfo&) override {}
};

TEST_F(IngredientReactionTest, GeneratorsMakeIngredientsOnlyForAnOpenIngredientsGoalBelowItsCount) {
    Build({"N", "R"}, {{{0, 0}, kExit}});
    auto* ingredient = dynamic_cast<IngredientChip*>(world->At(0, 1).chip().get());
    ASSERT_NE(ingredient, nullptr);
    const auto chances = [&] {
        int yes = 0;
        for (int i = 0; i < 200; ++i)
            yes += ingredient->GenerationCondition() ? 1 : 0;
        return yes;
    };
    EXPECT_EQ(chances(), 0) << "no goal";

    engine::GameObject& holder = world->engine().world().CreateObject("ProbeGoal");
    auto& probe = holder.AddComponent<IngredientsProbeGoal>();
    world->session().goals.push_back(probe.Self<ILevelGoal>());
    IngredientChip::lastDestroyDate = -1;
    const int open = chances();
    EXPECT_GT(open, 80) << "about three in five";
    EXPECT_LT(open, 160);
    EXPECT_TRUE(ingredient->IsCompatibleWithGoal(probe));

    probe.active = 1; // one is on the board already
    EXPECT_EQ(chances(), 0);
    probe.active = 2;
    probe.complete = true;
    EXPECT_EQ(chances(), 0);
    probe.complete = false;
    IngredientChip::lastDestroyDate = 1 << 20; // collected in this very move
    EXPECT_EQ(chances(), 0);

    auto& plain = holder.AddComponent<PlainProbeGoal>();
    EXPECT_FALSE(ingredient->IsCompatibleWithGoal(plain));
    EXPECT_FALSE(ModifierAt<IngredientHolder>(0, 0)->IsCompatibleWithGoal(plain));
    EXPECT_TRUE(ModifierAt<IngredientHolder>(0, 0)->IsCompatibleWithGoal(probe));
}

} // namespace
} // namespace obstacles_test

#include "ObstacleTestKit.h"

#include "core/contents/LavaChip.h"
#include "core/contents/LavaChipReaction.h"

#include "support/ParamName.h"

#include <ostream>

namespace obstacles_test {
namespace {

struct LavaCreepCase {
    const char* name;
    std::vector<std::string> before;
    bool crushed;
    std::vector<std::string> after;
    std::vector<ReactionResult> produced;
};
void PrintTo(const LavaCreepCase& c, std::ostream* os) {
    *os << c.name;
}

class LavaCreepTest : public ObstacleTest, public ::testing::WithParamInterface<LavaCreepCase> {};

TEST_P(LavaCreepTest, LavaTakesOneChipBesideItUnlessSomeLavaBroke) {
    const LavaCreepCase& c = GetParam();
    Build(c.before);
    LavaChip::crushed = c.crushed;
    const Run run = React(std::make_shared<LavaChipReaction>());
    EXPECT_EQ(world->Board(), c.after);
    EXPECT_EQ(run.produced, c.produced);
    EXPECT_FALSE(LavaChip::crushed) << "the reaction clears the flag it read";
}

const LavaCreepCase kLavaCreepCases[] = {
    {"NeverOntoADiagonalChip", {"L.", ".R"}, false, {"L.", ".R"}, {}},
    {"OntoAChipOnItsRight", {"LR"}, false, {"LL"}, {ReactionResult::Gravity}},
    {"OntoAStoneToo", {"TL"}, false, {"LL"}, {ReactionResult::Gravity}},
    {"NeverUnderABlock", {"LI", "#_"}, false, {"LI", "#_"}, {}},
    {"NotAfterLavaBrokeThisTurn", {"LR"}, true, {"LR"}, {}},
    {"NotWithoutLava", {"RG"}, false, {"RG"}, {}},
};
INSTANTIATE_TEST_SUITE_P(Obstacles, LavaCreepTest, ::testing::ValuesIn(kLavaCreepCases),
                         testing_support::ByName{});

class LavaTest : public ObstacleTest {};

// A match beside it breaks it as a stone; the end of its destruction marks the turn.
TEST_F(LavaTest, AMatchBesideBreaksItAndMarksTheTurn) {
    Build({"RRRL"});
    LavaChip::crushed = false;
    Match({{0, 0}, {1, 0}, {2, 0}});
    ASSERT_TRUE(Finish());
    EXPECT_EQ(world->Board(), std::vector<std::string>{"____"});
    EXPECT_TRUE(LavaChip::crushed);
    // The next run of the reaction grows nothing and clears the mark.
    Build({"LR"});
    LavaChip::crushed = true;
    EXPECT_TRUE(React(std::make_shared<LavaChipReaction>()).produced.empty());
    EXPECT_FALSE(LavaChip::crushed);
}

// Led by the lava, a mix burns the eight cells around it and sends 3 to 8 drops onto chips that
// still stand, never onto the two swapped cells.
TEST_F(LavaTest, AMixBurnsAroundItAndRainsLavaOnStandingChips) {
    std::set<int> drawn;
    for (int round = 0; round < 6; ++round) {
        TestWorld::Options o;
        o.seed = static_cast<uint32_t>(100 + round);
        Build({"RGBYR", "GBYRG", "BYLRB", "YRGBY", "RGBYR"}, {}, o);
        LavaChip* lava = dynamic_cast<LavaChip*>(world->At(2, 2).chip().get());
        ASSERT_NE(lava, nullptr);
        engine::Ref<IChip> second = world->At(3, 2).chip();
        world->field().StartRoutine(lava->Mixing(second), "Mix");
        world->Frames(120);
        ASSERT_TRUE(Finish());
        EXPECT_EQ(shownPoints, 8) << "one point for each burnt neighbour";
        const int made = ILiveContent::Count<LavaChip>() - 1;
        EXPECT_GE(made, LavaChip::kFewestTargets);
        EXPECT_LE(made, LavaChip::kMostTargets);
        drawn.insert(made);
    }
    EXPECT_GT(drawn.size(), 1u) << "the number of drops is drawn";
}

TEST_F(LavaTest, AMixWithNoChipLeftStandingMakesNoLava) {
    Build({"RGB", "GLY", "BYR"});
    auto* lava = dynamic_cast<LavaChip*>(world->At(1, 1).chip().get());
    ASSERT_NE(lava, nullptr);
    world->field().StartRoutine(lava->Mixing(world->At(2, 1).chip()), "Mix");
    world->Frames(60);
    ASSERT_TRUE(Finish());
    EXPECT_EQ(ILiveContent::Count<LavaChip>(), 1);
    // The ring burnt away and the lava fell into its hole.
    EXPECT_EQ(world->Board(), (std::vector<std::string>{"___", "___", "_L_"}));
}

} // namespace
} // namespace obstacles_test

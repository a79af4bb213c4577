/*
 * Runs the ice and water reactions on small boards and checks the letters left, the results each
 * run produced and, for water, the frames it took. A board is written as rows of letters, top row
 * first, so the last string is y = 0; what lies under the chips is given apart, keyed by slot. The
 * ice tests also set and read Ice::crushed, a static flag that makes one run skip its growth.
 */
#include "ObstacleTestKit.h"

#include "core/content/IPlayableEffect.h"
#include "core/contents/Ice.h"
#include "core/contents/IceReaction.h"
#include "core/contents/Water.h"
#include "core/contents/WaterReaction.h"

#include "support/ParamName.h"

#include <memory>
#include <optional>
#include <ostream>

namespace obstacles_test {
namespace {

// A wave that never ends by itself.
class EndlessWave : public ILiveContent, public IPlayableEffect {
public:
    // Nothing here ends the effect, so a reaction that waits for it can go on only through its own
    // time limit.
    void Play() override {}
};

// StillWater is Water whose waveEffect names the second prototype; that one's kind must match the
// string BuildWith registers.
constexpr const char* kReactionPrototypes = R"(
  <Prototype name="StillWater" kind="Water"><Values waveEffect="EndlessWave"/></Prototype>
  <Prototype name="EndlessWave" kind="TestEndlessWave"/>
)";

class ReactionTest : public ObstacleTest {
protected:
    TestWorld& BuildWith(std::vector<std::string> rows, Layers under = {}) {
        // Comes before Build, which is handed prototypes that name this kind.
        ContentKinds::Register<EndlessWave>("TestEndlessWave");
        TestWorld::Options o;
        o.prototypes = kReactionPrototypes;
        return Build(std::move(rows), std::move(under), o);
    }
};

struct CreepCase {
    const char* name;
    std::vector<std::string> before;
    bool crushed;
    std::vector<std::string> after;
    std::vector<ReactionResult> produced;
};
// GoogleTest finds this by argument-dependent lookup and prints the name when a case fails.
void PrintTo(const CreepCase& c, std::ostream* os) {
    *os << c.name;
}

class IceCreepTest : public ReactionTest, public ::testing::WithParamInterface<CreepCase> {};

TEST_P(IceCreepTest, IceGrowsOntoOneChipBesideItUnlessSomeIceBroke) {
    const CreepCase& c = GetParam();
    BuildWith(c.before);
    // Set after the board is built, so the run starts from the case's value whatever was in the
    // static flag before.
    Ice::crushed = c.crushed;
    const Run run = React(std::make_shared<IceReaction>());
    EXPECT_EQ(world->Board(), c.after);
    EXPECT_EQ(run.produced, c.produced);
    EXPECT_FALSE(Ice::crushed) << "the reaction clears the flag it read";
}

// No board offers the ice more than one chip to take, so the expected result is exact. In the
// first, ice at (0, 1) can only go down onto G; R is diagonal to it.
const CreepCase kCreepCases[] = {
    {"OntoTheOnlyNeighbourWithAChip", {"I_", "GR"}, false, {"I_", "IR"}, {ReactionResult::Gravity}},
    {"NeverOntoABlockOrAnEmptySlot", {"I#", "_R"}, false, {"I#", "_R"}, {}},
    {"NeverOntoADiagonalNeighbour", {"I_", "_R"}, false, {"I_", "_R"}, {}},
    {"NotAfterIceBrokeThisTurn", {"IR"}, true, {"IR"}, {}},
    {"NotWithoutIce", {"RG"}, false, {"RG"}, {}},
};
INSTANTIATE_TEST_SUITE_P(Obstacles, IceCreepTest, ::testing::ValuesIn(kCreepCases),
                         testing_support::ByName{});

TEST_F(ReactionTest, NewIceKeepsTheChipUnderItAndIsDrawnAndABreakSkipsOnlyTheNextGrowth) {
    BuildWith({"IY"});
    Ice::crushed = false;
    React(std::make_shared<IceReaction>());
    ASSERT_TRUE(world->At(1, 0).block);
    ASSERT_TRUE(world->At(1, 0).chip());
    EXPECT_EQ(world->At(1, 0).chip()->colored()->color(), ItemColor::Yellow);
    ASSERT_TRUE(Ice::renderer && Ice::renderer->renderer);
    EXPECT_EQ(Ice::renderer->renderer->pieceCount(), 2u);

    // Break one; the next run grows nothing, the one after grows again.
    EXPECT_EQ(world->At(1, 0).HitAndScore(), 1);
    ASSERT_TRUE(Finish());
    EXPECT_TRUE(Ice::crushed);
    EXPECT_TRUE(React(std::make_shared<IceReaction>()).produced.empty());
    EXPECT_EQ(world->Board(), std::vector<std::string>{"IY"});
    // The run above cleared the flag, so this one grows.
    EXPECT_EQ(React(std::make_shared<IceReaction>()).produced, std::vector{ReactionResult::Gravity});
    EXPECT_EQ(world->Board(), std::vector<std::string>{"II"});
}

TEST_F(ReactionTest, WaterSinksTheChipsInItWithoutTheirDestruction) {
    BuildWith({"RG", "SY"}, {{{0, 0}, {"Water", 1}}, {{1, 1}, {"Water", 1}}});
    // Counts announced destructions; it stays 0 because sinking bypasses them.
    int destroyed = 0;
    Project::onSlotContentPrepareToDestroy.AddListener(
        [&](const engine::Ref<ISlotContent>&) { ++destroyed; });
    const int score = world->session().GetScore();
    const Run run = React(std::make_shared<WaterReaction>());
    EXPECT_EQ(run.produced, std::vector{ReactionResult::Gravity});
    // The bomb at (0, 0) and the green chip at (1, 1) sink; the red chip falls into the water.
    EXPECT_EQ(world->Board(), (std::vector<std::string>{"__", "RY"}));
    EXPECT_EQ(destroyed, 0) << "a sunk bomb does not go off";
    EXPECT_EQ(world->session().GetScore(), score);
    // 0.6 s of shrinking, at 60 frames a second.
    EXPECT_GE(run.frames, 36);
}

TEST_F(ReactionTest, WaterUnderIceOrWithoutAChipSinksNothing) {
    BuildWith({"I_"}, {{{0, 0}, {"Water", 1}}, {{1, 0}, {"Water", 1}}});
    const Run run = React(std::make_shared<WaterReaction>());
    EXPECT_TRUE(run.produced.empty());
    EXPECT_EQ(world->Board(), std::vector<std::string>{"I_"});
    EXPECT_TRUE(world->At(0, 0).chip());
}

TEST_F(ReactionTest, AWaveThatNeverEndsHoldsTheTurnOnlyUntilTheCap) {
    BuildWith({"R"}, {{{0, 0}, {"StillWater", 1}}});
    const Run run = React(std::make_shared<WaterReaction>());
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(run.produced, std::vector{ReactionResult::Gravity});
    // Shows that the run ended by the cap, not because the wave finished.
    EXPECT_EQ(ILiveContent::Count<EndlessWave>(), 1) << "the wave is still playing";
    const double seconds = static_cast<double>(run.frames) / 60.0;
    // The margins are 3 frames below the sum of both times and 6 above it.
    EXPECT_GE(seconds, WaterReaction::kShrinkSeconds + WaterReaction::kWaveWaitSeconds - 0.05);
    EXPECT_LE(seconds, WaterReaction::kShrinkSeconds + WaterReaction::kWaveWaitSeconds + 0.1);
}

} // namespace
} // namespace obstacles_test

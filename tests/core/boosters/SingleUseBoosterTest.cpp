// The single-use boosters, which act at once: extra moves (each move added when its effect arrives,
// or at once when it cannot fly, never lost), the paint (a patch of coloured cells in one colour,
// for the tap and path rules only) and the surprise (one of its boosters that fit, never itself).

#include "BoosterTestKit.h"

#include "core/boosters/ExtraMovesBooster.h"
#include "core/boosters/PaintBooster.h"
#include "core/boosters/SurpriseBooster.h"
#include "core/contents/StrikeEffect.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/World.h"

#include "support/LogCapture.h"
#include "support/ParamName.h"

#include <set>

using namespace boosters_test;
using testing_support::LogCapture;

namespace {

// SelfSurprise contains only itself, which leaves it nothing to draw. BarePaint asks for 12 cells,
// more than the board it is tried on has coloured.
inline constexpr const char* kSingleUsePrototypes = R"(
  <Prototype name="SelfSurprise" kind="SurpriseBooster"><Values boostersInside="SelfSurprise"/></Prototype>
  <Prototype name="MixedSurprise" kind="SurpriseBooster"><Values boostersInside="SelfSurprise,Paint,ExtraMoves"/></Prototype>
  <Prototype name="BarePaint" kind="PaintBooster"><Values chipsCount="12"/></Prototype>
)";

class SingleUse : public BoosterTest {
protected:
    TestWorld& Begin(std::vector<std::string> rows) {
        return Start(std::move(rows), TestWorld::Loop::Field, kSingleUsePrototypes);
    }
    // The cap is the limit on waiting for the end. Tests that expect a booster to stop at once
    // pass 30 in place of 600.
    bool RunToEnd(const std::string& booster, int cap = 600) {
        RunDirectly(booster);
        return world->StepUntil([&] { return !running.IsRunning(); }, cap, booster + " ending");
    }
};

// killInFlight makes sense only with counterOnScreen, since the test then waits for an effect to
// appear and fails if none does.
struct MovesCase {
    const char* name;
    bool counterOnScreen; // the objects the effects fly between exist
    bool killInFlight;
};
const MovesCase kMoves[] = {
    {"FlyingToTheCounter", true, false},
    {"NoCounterAddsAtOnce", false, false},
    {"EffectKilledOnTheWay", true, true},
};

class ExtraMoves : public SingleUse, public ::testing::WithParamInterface<MovesCase> {};

TEST_P(ExtraMoves, EveryMoveIsAddedOnceAndTheBoosterEndsWhenAllAre) {
    const MovesCase& c = GetParam();
    Begin({"RG", "GR"});
    // Both end points must exist under these names before the booster starts; the case without
    // them covers the path where moves are added directly.
    if (c.counterOnScreen) {
        world->engine()
            .world()
            .CreateObject(ExtraMovesBooster::kFromName)
            .transform()
            .SetPosition({0, -5, 0});
        world->engine().world().CreateObject(ExtraMovesBooster::kToName).transform().SetPosition({0, 5, 0});
    }
    const int before = world->session().GetMovesCount();
    RunDirectly("ExtraMoves");
    if (c.killInFlight) {
        // Waits for the first effect and then kills those in flight at that moment. Their moves
        // must still be counted, so the total below is the same as for an undisturbed flight.
        ASSERT_TRUE(world->StepUntil(
            [&] { return !world->engine().world().FindObjectsOfType<StrikeEffect>().empty(); }, 60,
            "an effect"));
        for (StrikeEffect* e : world->engine().world().FindObjectsOfType<StrikeEffect>())
            e->Kill();
    }
    ASSERT_TRUE(world->StepUntil([&] { return !running.IsRunning(); }, 600, "extra moves ending"));
    EXPECT_EQ(world->session().GetMovesCount(), before + 5);
    // The extra frames give a late arrival time to show itself, which would push the total past
    // the five moves.
    world->Frames(120);
    EXPECT_EQ(world->session().GetMovesCount(), before + 5) << "no move added twice";
}

INSTANTIATE_TEST_SUITE_P(Boosters, ExtraMoves, ::testing::ValuesIn(kMoves), testing_support::ByName{});

TEST_F(SingleUse, PaintOfTwelveOnSevenColouredCellsPaintsThoseSevenInOneColourSpreadingToNeighbours) {
    // The seven coloured cells touch one another only at their corners; the other eight cells are
    // blocks that paint must leave out.
    Begin({"R#G#B", //
           "#Y#P#", //
           "O#R##"});
    const std::vector<engine::Ref<Slot>> patch = PaintBooster::PickPatch(12, world->engine().random());
    ASSERT_EQ(patch.size(), 7u);
    // The size alone would also be 7 if a cell were picked twice, so the cells are gathered in a
    // set to show that they differ.
    std::set<Slot*> distinct;
    for (const engine::Ref<Slot>& s : patch)
        distinct.insert(s.get());
    EXPECT_EQ(distinct.size(), 7u);

    // The booster picks its own patch, not the one above. As it asks for more cells than there
    // are, it covers all seven whatever the order, and a single colour must remain.
    ASSERT_TRUE(RunToEnd("BarePaint"));
    std::set<ItemColor> colours;
    for (int x = 0; x < 5; ++x)
        for (int y = 0; y < 3; ++y)
            if (world->At(x, y).chip()) colours.insert(world->At(x, y).color());
    EXPECT_EQ(colours.size(), 1u) << world->BoardText();
}

TEST_F(SingleUse, APatchGrowsFromNeighbourToNeighbourWhileItCan) {
    Begin({"RGBY", "GBYR", "BYRG", "YRGB"});
    const std::vector<engine::Ref<Slot>> patch = PaintBooster::PickPatch(5, world->engine().random());
    ASSERT_EQ(patch.size(), 5u);
    // Each cell is compared with the one picked just before it. The larger of the two offsets must
    // be at most 1, so a diagonal step such as (1, -1) passes and (2, 0) does not.
    for (size_t i = 1; i < patch.size(); ++i) {
        const int2 d = patch[i]->position - patch[i - 1]->position;
        EXPECT_LE(std::max(std::abs(d.x), std::abs(d.y)), 1)
            << "cell " << i << " is no neighbour of the last";
    }
}

TEST_F(SingleUse, PaintWithNoColouredCellEndsAtOnceAndFitsOnlyTheTapAndPathRules) {
    Begin({"##", "##"});
    ASSERT_TRUE(RunToEnd("BarePaint", 30));
    EXPECT_EQ(world->Board(), (std::vector<std::string>{"##", "##"}));
    // Only this check asks about the rule. RunDirectly starts a booster without asking, which is
    // how the paint could run above under a rule it does not fit.
    EXPECT_FALSE(Content::GetPrefab<PaintBooster>("Paint")->IsCompatibleWith(world->rule()));
}

TEST_F(SingleUse, ASurpriseNeverDrawsASurpriseNorABoosterThatDoesNotFitTheRule) {
    Begin({"RG", "GR"});
    // Inside: itself, a paint (not for this rule) and extra moves: only the moves can come.
    const int before = world->session().GetMovesCount();
    // The draw is random, so it is repeated to give a wrong pick more chances to show. Five runs
    // of five moves make 25; a run that drew anything else would leave the total short.
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(RunToEnd("MixedSurprise"));
    }
    EXPECT_EQ(world->session().GetMovesCount(), before + 5 * 5);
}

TEST_F(SingleUse, ASurpriseWithNothingToDrawDoesNothingAndEnds) {
    Begin({"RG", "GR"});
    LogCapture log;
    const int before = world->session().GetMovesCount();
    // A surprise that drew itself would start over again; the short cap and the unchanged move
    // count show that it stops, and the warning tells why.
    ASSERT_TRUE(RunToEnd("SelfSurprise", 30));
    EXPECT_EQ(world->session().GetMovesCount(), before);
    EXPECT_TRUE(log.Contains("no booster inside fits", engine::LogLevel::Warning));
}

} // namespace

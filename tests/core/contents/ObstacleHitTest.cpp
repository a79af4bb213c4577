/*
 * Checks how obstacles answer matches, blasts and direct hits, mostly through tables of cases that
 * each build a small board. Rows are written from the top, so (0, 0) is the lower left slot, and
 * the layers under chips are given apart from the letters. A test hits slots, calls Finish so that
 * removals and falls are over, and then compares the board, the layers and the points. Pictures
 * that ice, dirt and undead blockers share are counted through static renderers. The last table
 * feeds in layer numbers out of range and expects an error in the log.
 */
#include "ObstacleTestKit.h"

#include "core/content/IBomb.h"
#include "core/contents/Dirt.h"
#include "core/contents/Glass.h"
#include "core/contents/Ice.h"
#include "core/contents/Sandwich.h"
#include "core/contents/UndeadBlocker.h"

#include "support/LogCapture.h"
#include "support/ParamName.h"

#include <ostream>

namespace obstacles_test {
namespace {

// A match (or a blast) over some cells, and what it leaves of the obstacles beside it.
struct NeighbourCase {
    const char* name;
    std::vector<std::string> rows;
    // Cells hit one after another in this order, and also named together as the group of the hit's
    // context.
    std::vector<int2> hit;
    HitReason reason;
    std::vector<std::string> after;
    // Points the obstacles gave (shown on the board).
    int shown;
    // Layers left of the sandwich at (1, 1); -1 when the board has none.
    int sandwichLayers = -1;
};
// Lets GoogleTest print the case's name when it fails, instead of the bytes of the struct.
void PrintTo(const NeighbourCase& c, std::ostream* os) {
    *os << c.name;
}

class AdjacentDamageTest : public ObstacleTest, public ::testing::WithParamInterface<NeighbourCase> {};

TEST_P(AdjacentDamageTest, HitsTheObstaclesBesideTheMatchOnce) {
    const NeighbourCase& c = GetParam();
    Build(c.rows);
    std::vector<engine::Ref<Slot>> group;
    for (int2 at : c.hit)
        group.push_back(world->At(at.x, at.y).Self<Slot>());
    // One context with the whole group is built first and handed to every slot, so an obstacle
    // sees the full match even at the first hit.
    const HitContext context(c.reason, group);
    for (const engine::Ref<Slot>& s : group)
        s->Hit(context);
    ASSERT_TRUE(Finish());
    EXPECT_EQ(world->Board(), c.after);
    EXPECT_EQ(shownPoints, c.shown);
    // The layer and the number of layers drawn are compared apart, so a picture that lags behind
    // the state is caught.
    if (c.sandwichLayers >= 0) {
        auto* sandwich = dynamic_cast<Sandwich*>(world->At(1, 1).block.get());
        ASSERT_NE(sandwich, nullptr);
        EXPECT_EQ(sandwich->layer(), c.sandwichLayers);
        EXPECT_EQ(sandwich->shownLayers(), c.sandwichLayers);
    }
}

const NeighbourCase kNeighbourCases[] = {
    {"IceBesideAMatchBreaks",
     {"RRR", "BIB", "GYG"},
     {{0, 2}, {1, 2}, {2, 2}},
     HitReason::Matching,
     {"___", "BGB", "GYG"},
     1},
    {"IceOnlyDiagonalToAMatchStays",
     {"_RRR", "IGBY"},
     {{1, 1}, {2, 1}, {3, 1}},
     HitReason::Matching,
     {"____", "IGBY"},
     0},
    {"TwoMatchedNeighboursBreakTheIceOnce",
     {"RRB", "RIB", "GYG"},
     {{0, 2}, {1, 2}, {0, 1}},
     HitReason::Matching,
     {"__B", "_GB", "GYG"},
     1},
    {"ABlastBesideIceLeavesIt",
     {"RRR", "BIB", "GYG"},
     {{0, 2}, {1, 2}, {2, 2}},
     HitReason::BombExplosion,
     {"___", "BIB", "GYG"},
     0},
    {"StoneBesideAMatchBreaks",
     {"RRR", "BTB", "GYG"},
     {{0, 2}, {1, 2}, {2, 2}},
     HitReason::Matching,
     {"___", "B_B", "GYG"},
     1},
    {"AStoneDestroyedByAMatchSparesTheStoneBesideIt",
     {"TT", "BG"},
     {{0, 1}},
     HitReason::Matching,
     {"_T", "BG"},
     0},
    {"SandwichBesideAMatchLosesALayer",
     {"RRR", "BWB", "GYG"},
     {{0, 2}, {1, 2}, {2, 2}},
     HitReason::Matching,
     {"___", "BWB", "GYG"},
     1,
     2},
    {"SandwichBesideABlastKeepsItsLayers",
     {"RRR", "BWB", "GYG"},
     {{0, 2}, {1, 2}, {2, 2}},
     HitReason::BombExplosion,
     {"___", "BWB", "GYG"},
     0,
     3},
    {"SandwichUnderAMatchedLShapeLosesTwoLayers",
     {"RRB", "RWB", "GYG"},
     {{0, 2}, {1, 2}, {0, 1}},
     HitReason::Matching,
     {"__B", "_WB", "GYG"},
     2,
     1},
};
INSTANTIATE_TEST_SUITE_P(Obstacles, AdjacentDamageTest, ::testing::ValuesIn(kNeighbourCases),
                         testing_support::ByName{});

// Direct hits on the slot at (0, 0) of a one-cell board with a layered content.
struct LayersCase {
    const char* name;
    std::string cell;
    Under under;
    // Number of hits, each followed by a wait until the board is at rest.
    int hits;
    // Layers left; 0 when the content is gone.
    int left;
    // Sum of what all the hits return, written as the chip's or layer's point plus the reward of 3
    // for the last layer.
    int points;
    int layerDowns;
};
void PrintTo(const LayersCase& c, std::ostream* os) {
    *os << c.name;
}

class LayeredHitTest : public ObstacleTest, public ::testing::WithParamInterface<LayersCase> {
protected:
    // Looks at the block first, because a sandwich is a block while glass and dirt are modifiers
    // of the slot. A modifier already on its way out is skipped, so null means nothing layered is
    // left.
    ILayered* Layered() {
        Slot& s = world->At(0, 0);
        if (auto* sandwich = dynamic_cast<Sandwich*>(s.block.get())) return sandwich;
        for (const engine::Ref<ISlotModifier>& m : s.modifiers)
            if (auto* l = dynamic_cast<ILayered*>(m.get()); l && !m->destroying()) return l;
        return nullptr;
    }
};

TEST_P(LayeredHitTest, EachHitTakesOneLayerAndTheLastPaysTheReward) {
    const LayersCase& c = GetParam();
    Layers under;
    // OneLayered gets the still empty map as well, so it has to run before Build reads that map.
    TestWorld::Options o = OneLayered(c.under, under);
    Build({c.cell}, under, o);
    ILayered* layered = Layered();
    ASSERT_NE(layered, nullptr);
    // A cross cast: the layered interface says nothing of animators or references, so the same
    // object is reached again as slot content.
    auto* content = dynamic_cast<ISlotContent*>(layered);
    engine::Ref<IContentAnimator> animator = content->animator;
    ASSERT_TRUE(dynamic_cast<testing_support::TestWorldAnimator*>(animator.get()));
    // Turns false once the object is destroyed, and is thus the only way to ask about the content
    // after the last hit. The plain pointers above must not be used by then.
    engine::Ref<ISlotContent> held = content->Self<ISlotContent>();
    int points = 0;
    int layerDowns = 0;
    for (int i = 0; i < c.hits; ++i) {
        points += world->At(0, 0).HitAndScore();
        // The animator goes away with its content, so the count is read after each hit and before
        // Finish. The last value read is kept for the check below the loop.
        if (animator)
            layerDowns =
                dynamic_cast<testing_support::TestWorldAnimator*>(animator.get())->Count("LayerDown");
        ASSERT_TRUE(Finish());
    }
    EXPECT_EQ(points, c.points);
    EXPECT_EQ(layerDowns, c.layerDowns);
    if (c.left == 0) {
        EXPECT_FALSE(held) << "the content is gone";
        // Leaves before the lines below, which read through pointers to an object that no longer
        // exists.
        return;
    }
    ASSERT_TRUE(held);
    EXPECT_EQ(layered->layer(), c.left);
    if (auto* glass = dynamic_cast<Glass*>(content)) {
        ASSERT_TRUE(glass->renderer && glass->glass);
        EXPECT_EQ(glass->renderer->sprite, "glass_pane_" + std::to_string(c.left));
        EXPECT_EQ(glass->glass->sprite, "glass_glare_" + std::to_string(c.left));
    }
    if (auto* sandwich = dynamic_cast<Sandwich*>(content)) {
        EXPECT_EQ(sandwich->shownLayers(), c.left);
    }
}

// Three layers of glass hit four times: the first hit takes the chip for 1 point and a layer, the
// second a layer, the third the last layer for 3, the fourth finds nothing. That makes 4 points
// and two LayerDown animations, as the last layer does not play one.
const LayersCase kLayersCases[] = {
    // The chip over the glass takes the first hit with it (1 point).
    {"OneLayerOfGlassGoesAtTheFirstHit", "R", {"Glass", 1}, 1, 0, 1 + 3, 0},
    {"ThreeLayersOfGlassLoseOne", "R", {"Glass", 3}, 1, 2, 1, 1},
    {"TwoLayersOfGlassGoInTwoHits", "R", {"Glass", 2}, 2, 0, 1 + 3, 1},
    {"AHitAfterTheLastLayerFindsNothing", "R", {"Glass", 3}, 4, 0, 1 + 3, 2},
    {"IceOverGlassTakesTheHitAlone", "I", {"Glass", 1}, 1, 1, 1, 0},
    {"ASandwichLosesItsTopLayer", "W", {"Sandwich", 3}, 1, 2, 1, 1},
    {"ASandwichGoesWithItsLastLayer", "W", {"Sandwich", 2}, 2, 0, 1 + 3, 1},
    {"ADirtLayerIsNotCleanedByAHitAlone", "R", {"Dirt", 2}, 2, 2, 1, 0},
};
INSTANTIATE_TEST_SUITE_P(Obstacles, LayeredHitTest, ::testing::ValuesIn(kLayersCases),
                         testing_support::ByName{});

// A match over a row with dirt under some cells: its layers after, one digit a cell.
struct DirtCase {
    const char* name;
    std::string row;
    std::vector<int> layers; // per cell; 0 for clean ground
    std::vector<int> matched;
    // A dot is a cell without dirt.
    std::string after;
};
void PrintTo(const DirtCase& c, std::ostream* os) {
    *os << c.name;
}

class DirtCleaningTest : public ObstacleTest, public ::testing::WithParamInterface<DirtCase> {};

// A dirty cell loses one layer when the match also holds a cell with fewer layers. For 2, 1, 1 the
// lowest is 1, so only the first cell is cleaned and all end at 1.
TEST_P(DirtCleaningTest, AMatchCleansDirtOnlyWhereItReachesCleanerGround) {
    const DirtCase& c = GetParam();
    Layers under;
    // Clean ground gets no entry at all, since dirt has to have 1 to 3 layers and a 0 would be
    // refused.
    for (int x = 0; x < static_cast<int>(c.layers.size()); ++x)
        if (c.layers[static_cast<size_t>(x)] > 0) under[{x, 0}] = {"Dirt", c.layers[static_cast<size_t>(x)]};
    Build({c.row}, under);
    std::vector<int2> cells;
    for (int x : c.matched)
        cells.push_back({x, 0});
    Match(cells);
    ASSERT_TRUE(Finish());
    EXPECT_EQ(LayerMap<Dirt>(), std::vector<std::string>{c.after});
}

const DirtCase kDirtCases[] = {
    {"AMatchWhollyOnEqualDirtLeavesIt", "RRR", {1, 1, 1}, {0, 1, 2}, "111"},
    {"OneCleanCellCleansEveryDirtyCell", "RRRR", {1, 1, 1, 0}, {0, 1, 2, 3}, "...."},
    {"OneCleanCellTakesOneLayerEach", "RRRR", {2, 3, 2, 0}, {0, 1, 2, 3}, "121."},
    {"TwoLayersBesideOneLayerLoseOneTheOneLayerStays", "RRR", {2, 1, 1}, {0, 1, 2}, "111"},
    {"DirtOutsideTheMatchStays", "RRRG", {0, 1, 1, 1}, {0, 1, 2}, "...1"},
};
INSTANTIATE_TEST_SUITE_P(Obstacles, DirtCleaningTest, ::testing::ValuesIn(kDirtCases),
                         testing_support::ByName{});

TEST_F(ObstacleTest, ABlastThatReachesCleanGroundCleansOneLayerOfEveryDirtInIt) {
    Layers under;
    for (int2 at : {int2{0, 0}, int2{1, 0}, int2{2, 1}, int2{0, 2}})
        under[at] = {"Dirt", 2};
    under[{3, 1}] = {"Dirt", 2}; // outside the bomb's square
    Build({"GBYR", "BSGB", "YRBY"}, under);
    auto* bomb = dynamic_cast<IBomb*>(world->At(1, 1).chip().get());
    ASSERT_NE(bomb, nullptr);
    // Set off directly, with no match around it. The bomb stands on clean ground at (1, 1), which
    // is what lets its 3 x 3 square clean the dirt, while (3, 1) keeps both layers.
    bomb->Explode();
    ASSERT_TRUE(Finish());
    EXPECT_EQ(LayerMap<Dirt>(), (std::vector<std::string>{"1...", "..12", "11.."}));
}

TEST_F(ObstacleTest, EachDirtLayerIsDrawnOverTheDirtThatHasItAndRedrawnWhenALayerGoes) {
    Build({"RRRG"}, {{{0, 0}, {"Dirt", 3}}, {{1, 0}, {"Dirt", 2}}, {{2, 0}, {"Dirt", 1}}});
    ASSERT_TRUE(Finish());
    // Gives -1 when a layer has no renderer, which keeps that apart from a renderer with nothing
    // to draw.
    const auto tiles = [](int layer) {
        auto found = Dirt::renderers.find(layer);
        return found != Dirt::renderers.end() && found->second && found->second->renderer
                   ? static_cast<int>(found->second->renderer->pieceCount())
                   : -1;
    };
    // With depths 3, 2 and 1, the first layer lies in three cells, the second in two and the third
    // in one.
    EXPECT_EQ(tiles(1), 3);
    EXPECT_EQ(tiles(2), 2);
    EXPECT_EQ(tiles(3), 1);
    // The clean cell at (3, 0) is part of the match though its chip is green; without it the cell
    // with one layer would stay as it is.
    Match({{0, 0}, {1, 0}, {2, 0}, {3, 0}});
    ASSERT_TRUE(Finish());
    EXPECT_EQ(LayerMap<Dirt>(), std::vector<std::string>{"21.."});
    EXPECT_EQ(tiles(1), 2);
    EXPECT_EQ(tiles(2), 1);
    // Zero and not -1: the renderer of the third layer remains and must have dropped its last
    // piece.
    EXPECT_EQ(tiles(3), 0);
}

TEST_F(ObstacleTest, IceHoldsItsChipAndTheSharedPictureIsRebuiltOncePerFrame) {
    Build({"III", "GYB"});
    ASSERT_TRUE(Ice::renderer && Ice::renderer->renderer);
    EXPECT_EQ(Ice::renderer->renderer->pieceCount(), 3u);
    // The chips under the ice stay where they are while their neighbours below are taken away.
    for (int x = 0; x < 3; ++x)
        world->At(x, 0).HitAndScore();
    ASSERT_TRUE(Finish());
    EXPECT_EQ(world->Board(), (std::vector<std::string>{"III", "___"}));

    // The flag is static and may be set already, so it is cleared to make sure the breaks below
    // are what sets it.
    Ice::crushed = false;
    const int before = Ice::renderer->rebuilds;
    // No frame passes between the three hits, so the shared picture is marked as out of date three
    // times but redrawn only once.
    for (int x = 0; x < 3; ++x)
        EXPECT_EQ(world->At(x, 1).HitAndScore(), 1);
    ASSERT_TRUE(Finish());
    EXPECT_EQ(Ice::renderer->rebuilds - before, 1) << "three ices broken in one frame, one rebuild";
    EXPECT_EQ(Ice::renderer->renderer->pieceCount(), 0u);
    EXPECT_TRUE(Ice::crushed);
    // Free, the chips fall.
    EXPECT_EQ(world->Board(), (std::vector<std::string>{"___", "GGG"}));
}

TEST_F(ObstacleTest, NothingBreaksAnUndeadBlocker) {
    Build({"URU", "GYB"});
    ASSERT_TRUE(UndeadBlocker::renderer && UndeadBlocker::renderer->renderer);
    EXPECT_EQ(UndeadBlocker::renderer->renderer->pieceCount(), 2u);
    EXPECT_EQ(world->At(0, 1).HitAndScore(), 0);
    Match({{0, 0}, {1, 0}, {2, 0}});
    ASSERT_TRUE(Finish());
    // The blockers stay above the emptied slots, while the free red chip between them falls from
    // (1, 1) to (1, 0).
    EXPECT_EQ(world->Board(), (std::vector<std::string>{"U_U", "_R_"}));
}

// Layer numbers the content cannot show are broken level data, named with the level and the slot.
struct RefusedLayerCase {
    const char* name;
    std::string cell;
    Under under;
    std::string message;
};
void PrintTo(const RefusedLayerCase& c, std::ostream* os) {
    *os << c.name;
}

// Stands on plain GoogleTest and not on ObstacleTest, since it makes its own world from a level
// that is meant to be refused.
class RefusedLayerTest : public ::testing::TestWithParam<RefusedLayerCase> {};

TEST_P(RefusedLayerTest, TheFieldIsNotBuiltAndTheLogNamesLevelAndSlot) {
    const RefusedLayerCase& c = GetParam();
    // Must exist before the world, because the error is logged while the world is being built.
    testing_support::LogCapture log;
    Layers under;
    TestWorld::Options o = OneLayered(c.under, under);
    o = ObstacleOptions(under, o);
    // An empty handler takes the reported failure, so the refusal is judged by the log alone.
    o.onFailure = [](const std::string&) {};
    TestWorld w({c.cell}, o);
    EXPECT_TRUE(log.Contains(c.message, engine::LogLevel::Error)) << c.message;
}

// The numbers lie just outside what can be shown: 0 and 4 for glass with its 1 to 3, 0 and 100 for
// dynamite with its 1 to 99. K is a lock on these boards. The whole message is compared, so the
// slot, the level and the range in it have to be right too.
const RefusedLayerCase kRefusedLayerCases[] = {
    {"GlassOfNoLayer", "R", {"Glass", 0}, "the glass at (0, 0) of level 1 has layer 0; it shows 1 to 3"},
    {"GlassOfFourLayers", "R", {"Glass", 4}, "the glass at (0, 0) of level 1 has layer 4; it shows 1 to 3"},
    {"DirtOfFiveLayers", "R", {"Dirt", 5}, "the dirt at (0, 0) of level 1 has layer 5; it shows 1 to 3"},
    {"SandwichOfFourLayers",
     "W",
     {"Sandwich", 4},
     "the sandwich at (0, 0) of level 1 has layer 4; it shows 1 to 3"},
    {"LockOfNoLayer", "K", {"LockBlock", 0}, "the lock at (0, 0) of level 1 has layer 0; it shows 1 to 99"},
    {"DynamiteOfNoCount",
     "D",
     {"Dynamite", 0},
     "the dynamite at (0, 0) of level 1 has layer 0; it shows 1 to 99"},
    {"DynamiteOfAHundred",
     "D",
     {"Dynamite", 100},
     "the dynamite at (0, 0) of level 1 has layer 100; it shows 1 to 99"},
};
INSTANTIATE_TEST_SUITE_P(Obstacles, RefusedLayerTest, ::testing::ValuesIn(kRefusedLayerCases),
                         testing_support::ByName{});

} // namespace
} // namespace obstacles_test

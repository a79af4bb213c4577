/*
 * Plays swaps under MatchThreeSwapRule and checks its tables, the special chips a match makes, the
 * mixes of two special chips and how far their effects reach. Play builds a board, lets it settle
 * and clears the records, so that `destroyed` and `shown` hold only what the tested swap caused.
 * Swap makes the move as the player would and waits until the rule is done and the destructions
 * have ended. BigMixes runs with the real presentation instead and measures the live effects until
 * the board has been calm for a while.
 */
#include "BombTestKit.h"

#include "core/contents/IChipMix.h"
#include "core/rules/MatchThreeSwapRule.h"

#include "core/contents/StrikeEffect.h"
#include "core/presentation/IEffect.h"

#include "engine/render/Graphics.h"
#include "engine/render/SpriteRenderer.h"
#include "support/ParamName.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <set>

namespace bombs_test {
namespace {

// The shipped swap rule over the shipped bombs: its tables, and swaps that make or mix special chips.
class SwapBombTest : public BombTest {
protected:
    TestWorld& Play(std::vector<std::string> rows, std::string rule = "MatchThreeSwapRule") {
        TestWorld::Options o;
        o.loop = TestWorld::Loop::Session;
        o.rule = std::move(rule);
        // Broken data: a pair listed for the led mix although neither chip can lead.
        o.prototypes +=
            R"(<Prototype name="BadMixRule" kind="MatchThreeSwapRule"><Values slotRenderer="Board">
            <bombMix firstBomb="SimpleBomb" secondBomb="SimpleBomb" mix="LedMix"/></Values></Prototype>)";
        TestWorld& w = Build(std::move(rows), o);
        // The board settles before the records are cleared, so anything destroyed or shown on the
        // way to rest is not counted.
        w.Settle();
        destroyed.clear();
        shown.clear();
        return w;
    }
    TestWorld& Build(std::vector<std::string> rows, TestWorld::Options o) {
        // Replaces whatever documents the caller set. Rules.xml is the one that brings in the swap
        // rule, so every board of this fixture has to come through here.
        o.documents = {"Field.xml", "Chips.xml", "Effects.xml", "Bombs.xml", "Rules.xml"};
        return BombTest::Build(std::move(rows), std::move(o));
    }
    // The result of the cast is used unchecked, so this may be called only once a board with a
    // rule of this class has been built. BadMixRule is of that kind too.
    MatchThreeSwapRule& Rule() { return *engine::RefCast<MatchThreeSwapRule>(world->session().rule); }
    void Swap(int x, int y, Side side) {
        Rule().SwapByPlayer(world->At(x, y).Self<Slot>(), side);
        // The flag drops when the rule has dealt with the swap; chips may still be going then,
        // which is why Finish follows.
        world->StepUntil([&] { return !Rule().swaping; }, 600, "the swap");
        Finish();
    }
    // Upper and lower case are different letters here: 'S' is a simple bomb, while a lower-case
    // letter stands for a generator.
    int Count(char letter) const {
        const std::string text = world->BoardText();
        return static_cast<int>(std::count(text.begin(), text.end(), letter));
    }
};

TEST_F(SwapBombTest, EveryPairOfSpecialChipsMixes) {
    Play({"RGBY", "GBYR", "BYRG"});
    const char* specials[] = {"SimpleBomb",   "HorizontalBomb", "VerticalBomb",
                              "HomingRocket", "ColorBomb",      "ColoredColorBomb"};
    // Goes through all 36 ordered pairs, so both directions of a swap and two chips of the same
    // kind are covered.
    for (const char* a : specials)
        for (const char* b : specials) {
            const BombMix* mix = Rule().FindMix(a, b);
            ASSERT_NE(mix, nullptr) << a << " + " << b;
            // An entry in the table is not enough: the name it gives has to lead to a prototype
            // that really is a mix.
            EXPECT_TRUE(engine::RefCast<IChipMix>(mix->mixPrototype())) << mix->mix << " is no mix";
        }
    EXPECT_NE(Rule().FindMix("SimpleChip", "ColorBomb"), nullptr);
    // Two plain chips have no mix, so swapping them is left to the ordinary matching.
    EXPECT_EQ(Rule().FindMix("SimpleChip", "SimpleChip"), nullptr);
}

TEST_F(SwapBombTest, EveryCombinationNamesAShippedSpecialChip) {
    Play({"RGBY", "GBYR", "BYRG"});
    // A combination added to or taken from the shipped rule has to be counted here too.
    ASSERT_EQ(Rule().combinations.size(), 6u);
    for (const Combination& c : Rule().combinations)
        EXPECT_TRUE(c.bomb()) << "\"" << c.bombName << "\"";
}

TEST_F(SwapBombTest, ALineBombMadeByAMatchSurvivesThatMatchStep) {
    // Generators on top: the rule makes special chips only where the field's main chip is known.
    Play({"bygby", //
          "GBRYG", //
          "RRGRB", //
          "YGBYG"});
    // The R at (2, 2) changes places with the G below it, so row 1 turns from "RRGRB" into
    // "RRRRB". Those four in a line make one horizontal bomb.
    Swap(2, 2, Side::Bottom);
    EXPECT_EQ(Count('H'), 1) << world->BoardText();
    // The new bomb lies among the matched cells, so the count alone would not show whether one had
    // been destroyed on the way.
    for (const Destroyed& d : destroyed)
        EXPECT_NE(d.name, "HorizontalBomb");
}

TEST_F(SwapBombTest, SwappedSimpleBombsBlastTheSquareAndLeaveTheRuleFree) {
    Play({"BYGBYGB", //
          "GBYGBYG", //
          "YGSSGBY", //
          "BYGBYGB", //
          "GBYGBYG"});
    // Drags the bomb at (2, 2) onto the one at (3, 2), which becomes the middle of the blast.
    Swap(2, 2, Side::Right);
    EXPECT_FALSE(Rule().swaping);
    EXPECT_EQ(Rule().GetMode(), PlayingMode::Wait);
    bool big = false;
    // Looks for one number of 6 points at size 2 among all that were shown, since the chips of the
    // blast may show numbers of their own.
    for (const Shown& s : shown)
        big = big || (s.points == 6 && s.size == 2);
    EXPECT_TRUE(big) << "the two rewards shown together";
    // The 5 x 5 square around the second bomb: columns 1 to 5 of every row.
    std::set<int2, Int2Order> hit;
    for (const Destroyed& d : destroyed)
        hit.insert(d.at);
    // Checks 23 of the 25 cells: the two where the bombs lay are left out.
    for (int x = 1; x <= 5; ++x)
        for (int y = 0; y <= 4; ++y)
            if (int2{x, y} != int2{2, 2} && int2{x, y} != int2{3, 2}) {
                EXPECT_TRUE(hit.count({x, y})) << x << "," << y;
            }
}

// The farthest any drawn part of a live effect (a burst and its sparks, a beam, a strike) lies
// outside the board's cells, in cells; 0 while everything is on the board.
float FarthestEffectOffBoard(std::string& what) {
    // The bounds start inside out so that the first slot sets all four of them. The starting cell
    // size keeps the later division away from zero.
    float left = 1e9f, right = -1e9f, down = 1e9f, up = -1e9f, cell = 0.7f;
    for (const auto& [p, slot] : Slot::allActive) {
        if (!slot) continue;
        const engine::Vec3 at = slot->transform().position();
        // A cell is 0.7 units wide before scaling. Using the slot's world scale makes the result a
        // count of cells, whatever size the board is drawn at. The last slot visited decides the
        // size, so all slots are taken to have the same scale.
        cell = 0.7f * slot->transform().lossyScale().x;
        // The position of a slot is its middle, so the board reaches half a cell further.
        left = std::min(left, at.x - cell / 2);
        right = std::max(right, at.x + cell / 2);
        down = std::min(down, at.y - cell / 2);
        up = std::max(up, at.y + cell / 2);
    }
    float farthest = 0;
    // A std::function, because the visitor calls itself for the children and a plain lambda has no
    // name to do that with.
    const std::function<void(const engine::Transform&, const std::string&)> visit =
        [&](const engine::Transform& t, const std::string& kind) {
            // Nothing below an inactive object is drawn, so the whole branch is skipped.
            if (!t.gameObject().activeInHierarchy()) return;
            // A part that is transparent or has no sprite does not count itself, but its children
            // are still visited below.
            if (const auto* look = t.gameObject().GetComponent<engine::SpriteRenderer>();
                look && look->color.a > 0 && !look->sprite.empty()) {
                const engine::Vec3 at = t.position();
                // At most one side is positive for each axis, and the 0 covers a part inside the
                // board. With cells of 0.7 and the right edge at 3.5, a part at x = 4.2 is 0.7 /
                // 0.7 = 1 cell off. The middle of the part is measured, not its rim.
                const float off = std::max({left - at.x, at.x - right, down - at.y, at.y - up, 0.0f}) / cell;
                // Strictly greater, so `what` stays as it was while everything is on the board.
                if (off > farthest) {
                    farthest = off;
                    what = kind + " " + t.gameObject().name();
                }
            }
            for (const engine::Transform* child : t.children())
                visit(*child, kind);
        };
    for (const engine::Ref<ILiveContent>& c : ILiveContent::all) {
        if (!c) continue;
        // Strikes are asked for separately, so they are measured even if they are no IEffect.
        if (dynamic_cast<IEffect*>(c.get()) || dynamic_cast<StrikeEffect*>(c.get()))
            visit(c->transform(), c->gameObject().name());
    }
    return farthest;
}

struct BigMix {
    const char* name;
    std::vector<std::string> board;
    // The cell of the chip that is dragged, with y counted from the bottom row; `towards` points
    // to its partner.
    int2 dragged;
    Side towards;
};

class BigMixes : public SwapBombTest, public ::testing::WithParamInterface<BigMix> {};

// Big mixes next to the board's edge: their bursts, sparks, beams and strikes stay on the board
// or close beside it, never out over the sky.
TEST_P(BigMixes, KeepTheirEffectsOnAndNearTheBoard) {
    const BigMix& m = GetParam();
    TestWorld::Options o;
    o.loop = TestWorld::Loop::Session;
    o.rule = "MatchThreeSwapRule";
    // The real animations, sounds and sparks, as in the game.
    o.presentation = true;
    o.screen = engine::HeadlessOptions{540, 960};
    // Calls Build and not Play, because Play makes its own options and would not take the
    // presentation and the screen set here.
    Build(m.board, o).Settle();
    Rule().SwapByPlayer(world->At(m.dragged.x, m.dragged.y).Self<Slot>(), m.towards);
    const int64_t swapped = world->frame();
    float farthest = 0;
    std::string what;
    int calm = 0;
    ASSERT_TRUE(world->StepUntil(
        [&] {
            // For review, a moment into the mix: build-dir/test-data/bombs/<mix>.png.
            if (world->frame() == swapped + 24) {
                const std::filesystem::path folder =
                    std::filesystem::path(TESSAL_BINARY_DIR) / "test-data" / "bombs";
                std::filesystem::create_directories(folder);
                world->engine().Service<engine::Graphics>().SaveScreenshot(folder /
                                                                           (std::string(m.name) + ".png"));
            }
            std::string now;
            const float off = FarthestEffectOffBoard(now);
            // Keeps the worst frame of the whole run together with the name of the part that
            // caused it, for the message at the end.
            if (off > farthest) {
                farthest = off;
                what = now;
            }
            // The rule can be waiting while a burst or a strike is still on its way, so the live
            // effects are counted as well.
            const bool quiet = Rule().GetMode() == PlayingMode::Wait && !Rule().swaping &&
                               ILiveContent::Count<IEffect>() == 0 &&
                               ILiveContent::Count<StrikeEffect>() == 0;
            calm = quiet ? calm + 1 : 0;
            // Eleven quiet frames in a row are needed. One busy frame sets the count back to 0, so
            // a short lull within the cascade does not end the run.
            return calm > 10;
        },
        1800, "the mix and its cascade"));
    // Without this, a swap that never mixed would pass the distance check with nothing to measure.
    EXPECT_EQ(Rule().totals.mixes, 1);
    EXPECT_LE(farthest, 1.0f) << what;
}

// Each board has six rows, the last string being y = 0. In LineBombAndBomb the cell {0, 3} is thus
// the 'H' that opens the third string, dragged right onto the 'S'. The lower-case top rows are
// generators, which the rule needs to make special chips.
INSTANTIATE_TEST_SUITE_P(
    Mixes, BigMixes,
    ::testing::Values(BigMix{"TwoBombsInACorner",
                             {"bygbygb", "GBYGBYG", "YGBYGBY", "BYGBYGB", "GBYGBYG", "SSGBYGB"},
                             {0, 0},
                             Side::Right},
                      BigMix{"TwoLineBombsAtTheEdge",
                             {"bygbygb", "GBYGBYG", "YGBYGBY", "BYGBYGB", "GBYGBYG", "YGBYGHV"},
                             {5, 0},
                             Side::Right},
                      BigMix{"LineBombAndBomb",
                             {"bygbygb", "GBYGBYG", "HSBYGBY", "BYGBYGB", "GBYGBYG", "YGBYGBY"},
                             {0, 3},
                             Side::Right},
                      BigMix{"TwoColourBombs",
                             {"bygbygb", "GBYGBYG", "YGBYGBY", "BYGBYGB", "GBYGBYG", "CCBYGBY"},
                             {0, 0},
                             Side::Right},
                      BigMix{"TwoRockets",
                             {"bygbygb", "GBYGBYG", "YGBYGBK", "BYGBYGK", "GBYGBYG", "YGBYGBY"},
                             {6, 3},
                             Side::Bottom}),
    testing_support::ByName{});

TEST_F(SwapBombTest, AMixThatCannotBePreparedLeavesTheChipsAndTheRuleFree) {
    Play({"bygby", //
          "GBYGB", //
          "YGSSG", //
          "BYGBY"},
         "BadMixRule");
    // Row 1 is "YGSSG", so this drags one simple bomb onto the other, the pair BadMixRule lists
    // for the led mix.
    Swap(2, 1, Side::Right);
    EXPECT_FALSE(Rule().swaping);
    EXPECT_EQ(Rule().GetMode(), PlayingMode::Wait);
    // The failed mix must not use up either bomb, and the rule has to be back in Wait so that the
    // next swap can be made.
    EXPECT_EQ(Count('S'), 2) << world->BoardText();
    EXPECT_TRUE(destroyed.empty());
}

} // namespace
} // namespace bombs_test

#include "BombTestKit.h"

#include "core/contents/IChipMix.h"
#include "core/rules/MatchThreeSwapRule.h"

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
        w.Settle();
        destroyed.clear();
        shown.clear();
        return w;
    }
    TestWorld& Build(std::vector<std::string> rows, TestWorld::Options o) {
        o.documents = {"Field.xml", "Chips.xml", "Effects.xml", "Bombs.xml", "Rules.xml"};
        return BombTest::Build(std::move(rows), std::move(o));
    }
    MatchThreeSwapRule& Rule() { return *engine::RefCast<MatchThreeSwapRule>(world->session().rule); }
    void Swap(int x, int y, Side side) {
        Rule().SwapByPlayer(world->At(x, y).Self<Slot>(), side);
        world->StepUntil([&] { return !Rule().swaping; }, 600, "the swap");
        Finish();
    }
    int Count(char letter) const {
        const std::string text = world->BoardText();
        return static_cast<int>(std::count(text.begin(), text.end(), letter));
    }
};

TEST_F(SwapBombTest, EveryPairOfSpecialChipsMixes) {
    Play({"RGBY", "GBYR", "BYRG"});
    const char* specials[] = {"SimpleBomb",   "HorizontalBomb", "VerticalBomb",
                              "HomingRocket", "ColorBomb",      "ColoredColorBomb"};
    for (const char* a : specials)
        for (const char* b : specials) {
            const BombMix* mix = Rule().FindMix(a, b);
            ASSERT_NE(mix, nullptr) << a << " + " << b;
            EXPECT_TRUE(engine::RefCast<IChipMix>(mix->mixPrototype())) << mix->mix << " is no mix";
        }
    EXPECT_NE(Rule().FindMix("SimpleChip", "ColorBomb"), nullptr);
    EXPECT_EQ(Rule().FindMix("SimpleChip", "SimpleChip"), nullptr);
}

TEST_F(SwapBombTest, EveryCombinationNamesAShippedSpecialChip) {
    Play({"RGBY", "GBYR", "BYRG"});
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
    Swap(2, 2, Side::Bottom);
    EXPECT_EQ(Count('H'), 1) << world->BoardText();
    for (const Destroyed& d : destroyed)
        EXPECT_NE(d.name, "HorizontalBomb");
}

TEST_F(SwapBombTest, SwappedSimpleBombsBlastTheSquareAndLeaveTheRuleFree) {
    Play({"BYGBYGB", //
          "GBYGBYG", //
          "YGSSGBY", //
          "BYGBYGB", //
          "GBYGBYG"});
    Swap(2, 2, Side::Right);
    EXPECT_FALSE(Rule().swaping);
    EXPECT_EQ(Rule().GetMode(), PlayingMode::Wait);
    bool big = false;
    for (const Shown& s : shown)
        big = big || (s.points == 6 && s.size == 2);
    EXPECT_TRUE(big) << "the two rewards shown together";
    // The 5 x 5 square around the second bomb: columns 1 to 5 of every row.
    std::set<int2, Int2Order> hit;
    for (const Destroyed& d : destroyed)
        hit.insert(d.at);
    for (int x = 1; x <= 5; ++x)
        for (int y = 0; y <= 4; ++y)
            if (int2{x, y} != int2{2, 2} && int2{x, y} != int2{3, 2}) {
                EXPECT_TRUE(hit.count({x, y})) << x << "," << y;
            }
}

TEST_F(SwapBombTest, AMixThatCannotBePreparedLeavesTheChipsAndTheRuleFree) {
    Play({"bygby", //
          "GBYGB", //
          "YGSSG", //
          "BYGBY"},
         "BadMixRule");
    Swap(2, 1, Side::Right);
    EXPECT_FALSE(Rule().swaping);
    EXPECT_EQ(Rule().GetMode(), PlayingMode::Wait);
    EXPECT_EQ(Count('S'), 2) << world->BoardText();
    EXPECT_TRUE(destroyed.empty());
}

} // namespace
} // namespace bombs_test

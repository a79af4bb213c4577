/*
 * Sets off gray bombs on small boards and compares the cells destroyed with the shape expected of
 * each bomb. BuildGray gives the letters g, l and n their bomb prototypes, a test then calls
 * Explode on the chip itself, and Finish has to run before the destroyed cells or their frames are
 * read. The last test explodes nothing and asks the bombs which level rule they accept.
 */
#include "BombTestKit.h"

#include "core/contents/CrossGrayBomb.h"
#include "core/contents/GrayBomb.h"
#include "core/session/LevelRule.h"

#include "engine/World.h"

namespace bombs_test {
namespace {

class GrayBombTest : public BombTest {
protected:
    TestWorld& BuildGray(std::vector<std::string> rows) {
        TestWorld::Options o;
        o.specials.emplace('g', TestWorld::Special{"GrayBomb", SlotContent::Type::Chip, ItemColor::Unknown});
        o.specials.emplace('l',
                           TestWorld::Special{"GrayLineBomb", SlotContent::Type::Chip, ItemColor::Unknown});
        // This one carries a real colour, the colour it will strike, while the other two have
        // none.
        o.specials.emplace('n',
                           TestWorld::Special{"GrayColorBomb", SlotContent::Type::Chip, ItemColor::Blue});
        return Build(std::move(rows), o);
    }
};

TEST_F(GrayBombTest, GrayBombClearsTheEightSlotsAroundItAfterAMoment) {
    BuildGray({"RGBY", "GgYR", "RYBG"});
    auto* bomb = dynamic_cast<IBomb*>(world->At(1, 1).chip().get());
    ASSERT_NE(bomb, nullptr);
    bomb->Explode();
    Finish();
    EXPECT_EQ(DestroyedMask(), (std::vector<std::string>{"xxx.", "xxx.", "xxx."}));
    // 0.1 s after the bomb's own destruction began.
    EXPECT_GE(FrameOf({0, 1}) - FrameOf({1, 1}), 6);
}

TEST_F(GrayBombTest, GrayLineBombClearsItsLines) {
    BuildGray({"RGBYR", "GBlRG", "RYBGY"});
    auto* bomb = dynamic_cast<IBomb*>(world->At(2, 1).chip().get());
    ASSERT_NE(bomb, nullptr);
    bomb->Explode();
    Finish();
    EXPECT_EQ(DestroyedMask(), (std::vector<std::string>{"..x..", "xxxxx", "..x.."}));
}

TEST_F(GrayBombTest, GrayColourBombStrikesItsChosenColourAndShowsNone) {
    BuildGray({"RBGB", "GnYR", "BYRB"});
    auto* bomb = world->At(1, 1).chip().get();
    ASSERT_NE(bomb, nullptr);
    // The chip reports no colour although it was set up with blue.
    EXPECT_EQ(bomb->colored()->color(), ItemColor::Unknown);
    dynamic_cast<IBomb*>(bomb)->Explode();
    Finish();
    // The four blue chips and the bomb itself are marked.
    EXPECT_EQ(DestroyedMask(), (std::vector<std::string>{".x.x", ".x..", "x..x"}));
}

TEST_F(GrayBombTest, TheGrayBombsBelongOnlyWithTheClickRule) {
    BuildGray({"gl"});
    auto& clickRule =
        world->engine().world().CreateObject("Click").AddComponent<testing_support::TestWorldRule>();
    // The rule's kind is set through its prototype data, and the world's own rule serves as the
    // counterexample.
    auto data = std::make_shared<PrototypeData>();
    data->kind = "MatchClickRule";
    clickRule.prototypeData = data;
    for (int x : {0, 1}) {
        auto* exclusive = dynamic_cast<ILevelRuleExclusive*>(world->At(x, 0).chip().get());
        ASSERT_NE(exclusive, nullptr);
        EXPECT_TRUE(exclusive->IsCompatibleWith(clickRule));
        EXPECT_FALSE(exclusive->IsCompatibleWith(world->rule()));
    }
}

} // namespace
} // namespace bombs_test

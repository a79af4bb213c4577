#include "ObstacleTestKit.h"

#include "core/contents/Dirt.h"
#include "core/contents/GummyBear.h"
#include "core/contents/Pearl.h"
#include "core/contents/Shell.h"
#include "core/session/LevelRule.h"

#include "support/ParamName.h"

#include <ostream>

namespace obstacles_test {
namespace {

// A shell over the 2 x 2 slots at the lower left, chips around it.
const std::vector<std::string> kShellBoard = {"RGBY", "__RG", "__BY"};

class ShellTest : public ObstacleTest {
protected:
    Shell* shell = nullptr;
    void BuildShell(const std::vector<std::string>& rows = kShellBoard) {
        TestWorld::Options o;
        o.design = WithBig("Shell", SlotContent::Type::Block, {0, 0});
        Build(rows, {}, o);
        shell = dynamic_cast<Shell*>(world->At(0, 0).block.get());
        ASSERT_NE(shell, nullptr);
    }
    // Waits for the pearls' flights to land.
    int Pearls() {
        world->Frames(90);
        Finish();
        return ILiveContent::Count<Pearl>();
    }
};

TEST_F(ShellTest, ItCoversFourSlotsAndItsHittersAreTheirStraightNeighbours) {
    BuildShell();
    ASSERT_EQ(shell->GetSlots().size(), 4u);
    for (int2 at : {int2{0, 0}, int2{1, 0}, int2{0, 1}, int2{1, 1}})
        EXPECT_EQ(world->At(at.x, at.y).block.get(), shell) << at.ToString();
    std::set<std::string> hitters;
    for (const engine::Ref<Slot>& s : shell->hitterSlots)
        hitters.insert(s->position.ToString());
    EXPECT_EQ(hitters, (std::set<std::string>{"(2, 0)", "(2, 1)", "(0, 2)", "(1, 2)"}));
}

struct ShellHitCase {
    const char* name;
    std::vector<int2> destroyed;
    HitReason reason;
    int pearls;
};
void PrintTo(const ShellHitCase& c, std::ostream* os) {
    *os << c.name;
}

class ShellHitTest : public ShellTest, public ::testing::WithParamInterface<ShellHitCase> {};

TEST_P(ShellHitTest, EachMatchedChipBesideItMakesOnePearl) {
    const ShellHitCase& c = GetParam();
    BuildShell();
    std::vector<engine::Ref<Slot>> group;
    for (int2 at : c.destroyed)
        group.push_back(world->At(at.x, at.y).Self<Slot>());
    const HitContext context =
        c.reason == HitReason::Matching ? HitContext(HitReason::Matching, group) : HitContext(c.reason);
    for (const engine::Ref<Slot>& s : group)
        s->Hit(context);
    EXPECT_EQ(Pearls(), c.pearls) << testing::PrintToString(world->Board());
    EXPECT_TRUE(world->At(0, 0).block) << "nothing breaks a shell";
}

const ShellHitCase kShellHitCases[] = {
    {"TwoMatchedBeside", {{2, 0}, {2, 1}}, HitReason::Matching, 2},
    {"OneMatchedAbove", {{1, 2}}, HitReason::Matching, 1},
    {"MatchedDiagonally", {{2, 2}}, HitReason::Matching, 0},
    {"BlastedBeside", {{2, 0}, {2, 1}}, HitReason::BombExplosion, 0},
};
INSTANTIATE_TEST_SUITE_P(Obstacles, ShellHitTest, ::testing::ValuesIn(kShellHitCases),
                         testing_support::ByName{});

TEST_F(ShellTest, AHitOnItMakesAPearlAndGivesNoPoints) {
    BuildShell();
    EXPECT_EQ(world->At(1, 1).Hit(HitContext()), 0);
    EXPECT_EQ(Pearls(), 1);
    auto* animator = dynamic_cast<testing_support::TestWorldAnimator*>(shell->animator.get());
    ASSERT_NE(animator, nullptr);
    EXPECT_EQ(animator->Count("Hit"), 1);
}

TEST_F(ShellTest, WithNoPlainChipLeftAHitMakesNothing) {
    BuildShell({"TTTT", "__TT", "__TT"});
    EXPECT_EQ(world->At(0, 0).Hit(HitContext()), 0);
    EXPECT_EQ(Pearls(), 0);
    EXPECT_EQ(world->Board(), (std::vector<std::string>{"TTTT", "##TT", "##TT"}));
}

// A pearl is of every colour; in a path it shows the path's colour, let go it shows all again.
// Made in play with a colour, a pearl still shows (and is) every colour.
TEST_F(ShellTest, APearlMadeWithAColourStaysUniversal) {
    Build({"RG"});
    engine::Ref<Pearl> pearl = world->field().Add<Pearl>(int2{0, 0}, ItemColor::Blue);
    ASSERT_TRUE(pearl && pearl->body);
    EXPECT_EQ(pearl->color(), ItemColor::Universal);
    EXPECT_EQ(pearl->body->color, engine::Color::White());
}

TEST_F(ShellTest, APearlKeepsEveryColourAndShowsThePathsWhileHeld) {
    Build({"QR"});
    auto* pearl = dynamic_cast<Pearl*>(world->At(0, 0).chip().get());
    ASSERT_NE(pearl, nullptr);
    pearl->SetColor(ItemColor::Red);
    EXPECT_EQ(pearl->color(), ItemColor::Universal);
    ASSERT_TRUE(pearl->body);
    const engine::Color white = pearl->body->color;

    LevelRule& rule = *world->session().rule;
    rule.slot_stack = {world->At(1, 0).Self<Slot>(), world->At(0, 0).Self<Slot>()};
    rule.stackColor = ItemColor::Green;
    Project::onStackCountChanged.Invoke();
    EXPECT_EQ(pearl->shownColor(), ItemColor::Universal) << "not held: it does not follow the path";
    pearl->OnPress();
    Project::onStackCountChanged.Invoke();
    EXPECT_EQ(pearl->shownColor(), ItemColor::Green);
    EXPECT_NE(pearl->body->color, white);
    pearl->OnUnpress();
    EXPECT_EQ(pearl->shownColor(), ItemColor::Universal);
    EXPECT_EQ(pearl->body->color, white);
    rule.stackColor = ItemColor::Blue;
    Project::onStackCountChanged.Invoke();
    EXPECT_EQ(pearl->shownColor(), ItemColor::Universal);
}

// A gummy bear of 2 x 3 covers six slots; hits on them give nothing while any of them has dirt
// that is not going; once the dirt is gone the first hit collects it for 10 points.
TEST_F(ObstacleTest, AGummyBearIsCollectedOnlyOnceAllItsDirtIsGone) {
    TestWorld::Options o;
    o.design = WithBig("GummyBear", SlotContent::Type::Modifier, {0, 0});
    Build({"RGB", "GBR", "BRG"}, {{{1, 2}, {"Dirt", 1}}}, o);
    GummyBear* bear = ModifierAt<GummyBear>(0, 0);
    ASSERT_NE(bear, nullptr);
    EXPECT_EQ(bear->GetSlots().size(), 6u);
    for (int x : {0, 1})
        for (int y : {0, 1, 2})
            EXPECT_EQ(ModifierAt<GummyBear>(x, y), bear) << x << "," << y;
    EXPECT_EQ(ModifierAt<GummyBear>(2, 0), nullptr);

    EXPECT_EQ(world->At(0, 0).Hit(HitContext()), 1) << "the chip's point, none of the bear's";
    ASSERT_TRUE(Finish());
    EXPECT_EQ(ILiveContent::Count<GummyBear>(), 1);

    // A match from clean ground takes the dirt's last layer: going, it no longer covers the bear,
    // so the same match collects the bear (10) with its two chips.
    EXPECT_EQ(Match({{1, 2}, {2, 2}}), 2 + 10);
    ASSERT_TRUE(Finish());
    EXPECT_EQ(ModifierAt<Dirt>(1, 2), nullptr);
    EXPECT_EQ(ILiveContent::Count<GummyBear>(), 0);
    for (int y : {0, 1, 2})
        EXPECT_EQ(ModifierAt<GummyBear>(0, y), nullptr) << "it left every slot";
}

} // namespace
} // namespace obstacles_test

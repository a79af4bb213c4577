/*
 * Plays chip mixes, rocket flights and strike effects on small boards written as rows of letters,
 * the top row first, so (0, 0) is the lower left slot. A test builds a board, starts a mix or hits
 * a chip, then lets Finish run the world until it settles. What happened is read from state the
 * fixture shares with the test: the destroyed list with its frames, the points shown and the final
 * board. The shared rocket stack and gravity lockers are checked as well, because a flight or a
 * mix has to give back what it took.
 */
#include "BombTestKit.h"

#include "core/contents/IMixableChipMix.h"
#include "core/contents/RocketChip.h"
#include "core/contents/StrikeEffect.h"

#include "engine/World.h"

#include <set>

namespace bombs_test {
namespace {

// Carries nothing but a priority, which is all the choice of a leader needs. Mixing is a coroutine
// that ends at once.
class Mixable : public IMixable {
public:
    explicit Mixable(int p) : priority(p) {}
    int priority;
    int GetMixingLogicPriority() const override { return priority; }
    engine::Routine Mixing(engine::Ref<IChip>) override { co_return; }
};

struct LeaderCase {
    // An empty optional stands for a chip that cannot mix, and is passed on as a null pointer.
    std::optional<int> first;
    std::optional<int> second;
    bool firstLeads;
};

TEST(MixLeader, TheSecondLeadsUnlessTheFirstRanksHigher) {
    const LeaderCase cases[] = {
        {5, 5, false}, {6, 5, true}, {5, 6, false}, {std::nullopt, 1, false}, {1, std::nullopt, true},
    };
    for (const LeaderCase& c : cases) {
        // The optionals own the objects in place, so the pointers handed to FirstLeads stay good
        // for the whole check. Equal priorities (5, 5) give the lead to the second, and a null
        // first never leads.
        std::optional<Mixable> a, b;
        if (c.first) a.emplace(*c.first);
        if (c.second) b.emplace(*c.second);
        EXPECT_EQ(IMixableChipMix::FirstLeads(a ? &*a : nullptr, b ? &*b : nullptr), c.firstLeads)
            << "priorities " << c.first.value_or(-1) << " and " << c.second.value_or(-1);
    }
}

TEST_F(BombTest, AMixOfTwoChipsThatCannotMixIsRefusedWithItsMessage) {
    Build({"RSG", "GSB"});
    EXPECT_FALSE(Mix("LedMix", {1, 0}, {1, 1}));
    EXPECT_EQ(prepareError, "IMixableChipMix: one of mixed chips must implement IMixable interface");
    Finish();
    // A refused mix must leave both bombs on the board, so the refusal has to come before anything
    // is hidden or hit.
    EXPECT_TRUE(destroyed.empty());
}

TEST_F(BombTest, ColorBombAndSimpleBombTurnAColourIntoBombsThatGoOffAfterTheirStrike) {
    // The colour bomb C is at (2, 2) and the simple bomb S at (3, 2), counting y from the bottom
    // row.
    Build({"RGBGR", "GBCSG", "YGBYB", "RYGBY"});
    // Red plain chips at (0,3), (4,3), (0,0); the bomb is red too.
    std::map<int2, int64_t, Int2Order> converted;
    ASSERT_TRUE(Mix("LedMix", {2, 2}, {3, 2}));
    // The world goes one frame at a time, since a converted bomb exists only for a short while and
    // its first frame is needed. The count check keeps that first frame from being overwritten by
    // later ones.
    for (int i = 0; i < 240; ++i) {
        world->Frames(1);
        for (int2 at : {int2{0, 3}, int2{4, 3}, int2{0, 0}})
            if (engine::Ref<IChip> chip = world->At(at.x, at.y).chip();
                chip && chip->gameObject().name() == "SimpleBomb" && !converted.count(at))
                converted[at] = world->frame();
    }
    Finish();
    ASSERT_EQ(converted.size(), 3u) << world->BoardText();
    for (const auto& [at, frame] : converted) {
        // Stays at -1 when the bomb never went off, which makes the difference negative and fails
        // the lower bound.
        int64_t went = -1;
        for (const Destroyed& d : destroyed)
            if (d.at == at && d.name == "SimpleBomb") went = d.frame;
        // 0.3 s after the strike made it (18 frames), and a frame before a destruction shows.
        EXPECT_GE(went - frame, 18) << at.ToString();
        EXPECT_LE(went - frame, 21) << at.ToString();
    }
    // No other colour was turned.
    for (const Destroyed& d : destroyed)
        if (d.name == "SimpleBomb") {
            EXPECT_TRUE(converted.count(d.at)) << d.at.ToString();
        }
}

TEST_F(BombTest, AColourBombSwappedWithAPlainChipHitsEverySlotOfItsColour) {
    Build({"RGBR", "GCRY", "BYGR"});
    ASSERT_TRUE(Mix("LedMix", {1, 1}, {2, 1}));
    Finish();
    // The red chip it was swapped with was hidden by the mix; every other red went.
    EXPECT_EQ(DestroyedMask(), (std::vector<std::string>{"x..x", "....", "...x"}));
}

TEST_F(BombTest, ARocketMixedWithABombTurnsItsTargetIntoThatBomb) {
    Build({"RGBYR", "GBYRG", "BYKSB", "YRGBY", "RGBYR"});
    ASSERT_TRUE(Mix("LedMix", {2, 2}, {3, 2}));
    Finish();
    // Only the converted target can add a SimpleBomb here, as the bomb that was mixed is hidden
    // and not destroyed.
    int blasts = 0;
    for (const Destroyed& d : destroyed)
        blasts += d.name == "SimpleBomb";
    EXPECT_EQ(blasts, 1) << "one target became a simple bomb and went off";
    // Four is the smallest blast: a target in a corner has only a 2 x 2 square of slots on the
    // board.
    EXPECT_GE(destroyed.size(), 4u) << "with the chips around it";
    EXPECT_TRUE(RocketChip::stack.empty());
}

TEST_F(BombTest, TwoColourBombsHitEveryDestroyableContent) {
    // The two # cells hold nothing the mix can destroy, so they are the only ones left in the
    // expected board.
    Build({"RG#B", "CcYR", "#BGY"});
    ASSERT_TRUE(Mix("LedMix", {0, 1}, {1, 1}));
    Finish();
    EXPECT_EQ(world->Board(), (std::vector<std::string>{"__#_", "____", "#___"}));
}

TEST_F(BombTest, AColourBombWithoutAStrikePrototypeStillHitsItsTargets) {
    Build({"RGRB", "cSYR", "YBRG"});
    // Here the simple bomb comes first and the colour bomb second, the other way round from the
    // tests above. The reds are at (0, 2), (2, 2), (3, 1) and (2, 0), hence four bombs.
    ASSERT_TRUE(Mix("LedMix", {1, 1}, {0, 1}));
    Finish();
    // Every red chip became a bomb and went off; nothing waits for a strike that was never made.
    int bombs = 0;
    for (const Destroyed& d : destroyed)
        bombs += d.name == "SimpleBomb";
    EXPECT_EQ(bombs, 4);
    EXPECT_TRUE(ISlotContent::gravityLockers.empty());
}

TEST_F(BombTest, TwoSimpleBombsBlastTwoRingsAndShowTheirSum) {
    Build({"RGBYRGB", "GBYRGBY", "BYRGBYR", "YRGSSYR", "RGBYRGB", "GBYRGBY", "BYRGBYR"});
    ASSERT_TRUE(Mix("BigBlast", {3, 3}, {4, 3}));
    Finish();
    // The two bombs were hidden by the mix; every other chip of the 5 x 5 square went.
    EXPECT_EQ(DestroyedMask(), (std::vector<std::string>{".......", "..xxxxx", "..xxxxx", "..x..xx",
                                                         "..xxxxx", "..xxxxx", "......."}));
    // The first ring is hit at once, the second 0.1 s later.
    ASSERT_NE(FrameOf({5, 3}), -1);
    // Measured from the second bomb at (4, 3), slot (5, 3) is in the first ring and (6, 3) in the
    // second. A tenth of a second is 6 frames, with one more allowed.
    const int64_t gap = FrameOf({6, 3}) - FrameOf({5, 3});
    EXPECT_GE(gap, 6);
    EXPECT_LE(gap, 7);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back().points, 6);
    EXPECT_EQ(shown.back().size, 2);
}

TEST_F(BombTest, TwoLineBombsClearTheRowAndColumnOfTheSecond) {
    Build({"RGBYR", "GBYRG", "BYHVB", "YRGBY", "RGBYR"});
    ASSERT_TRUE(Mix("CrossBlast", {2, 2}, {3, 2}));
    Finish();
    // The second bomb is at (3, 2), so column 3 and row 2 go. The gaps at (2, 2) and (3, 2) are
    // the two mixed bombs, which were hidden.
    EXPECT_EQ(DestroyedMask(), (std::vector<std::string>{"...x.", "...x.", "xx..x", "...x.", "...x."}));
}

TEST_F(BombTest, TwoRocketsSendFourStrikesToFourDistinctTargets) {
    for (uint32_t seed : {1u, 2u, 3u}) {
        TestWorld::Options o;
        o.seed = seed;
        Build({"RGBYR", "GBYRG", "BYKKB", "YRGBY", "RGBYR"}, o);
        ASSERT_TRUE(Mix("LedMix", {2, 2}, {3, 2}));
        Finish();
        // Two strikes on one slot would fall together in the set and leave fewer than four.
        std::set<int2, Int2Order> hit;
        for (const Destroyed& d : destroyed)
            hit.insert(d.at);
        EXPECT_EQ(hit.size(), 4u) << "seed " << seed;
        EXPECT_FALSE(hit.count({2, 2}) || hit.count({3, 2}));
        EXPECT_TRUE(RocketChip::stack.empty());
    }
}

// A goal that wants one slot only.
class WantsOneSlot : public ILevelGoal {
public:
    int2 wanted;
    bool IsComplete() override { return false; }
    bool IsFailed() override { return false; }
    void Serialize(pugi::xml_node) const override {}
    void Deserialize(pugi::xml_node, LevelGoalInfo&) override {}
    // One slot scores 5 and the others 0, so a rocket that follows the goals has a single best
    // target.
    int GetAssess(const Slot& slot) const override { return slot.position == wanted ? 5 : 0; }
};

TEST_F(BombTest, ARocketFliesToTheSlotTheGoalsWantAndToARandomOneWithout) {
    std::set<int2, Int2Order> unguided;
    for (uint32_t seed : {1u, 2u, 3u, 4u, 5u}) {
        for (bool guided : {true, false}) {
            TestWorld::Options o;
            o.seed = seed;
            Build({"RGBY", "GKRB", "YRGB"}, o);
            if (guided) {
                // The goal has to be in the session before the rocket is hit, because the target
                // is chosen from there on.
                auto& goal = world->engine().world().CreateObject("Goal").AddComponent<WantsOneSlot>();
                goal.wanted = {3, 0};
                world->session().goals.push_back(goal.Self<ILevelGoal>());
            }
            world->At(1, 1).chip()->Hit(HitContext());
            Finish();
            std::vector<int2> targets;
            // The rocket's own destruction at (1, 1) is in the list too and is not a target.
            for (const Destroyed& d : destroyed)
                if (d.at != int2{1, 1}) targets.push_back(d.at);
            ASSERT_EQ(targets.size(), 1u) << world->BoardText();
            if (guided)
                EXPECT_EQ(targets.front(), (int2{3, 0})) << "seed " << seed;
            else
                unguided.insert(targets.front());
        }
    }
    // Gathered over all five seeds: one lone slot here would mean the draw ignores the seed.
    EXPECT_GT(unguided.size(), 1u) << "equal targets are drawn at random";
}

TEST_F(BombTest, ARocketWithNowhereToFlyGoesOffInPlace) {
    // The only other chip is a second rocket, and it survives: a rocket does not take another one
    // as its target.
    Build({"KK", "##"});
    world->At(0, 1).chip()->Hit(HitContext());
    EXPECT_TRUE(Finish());
    EXPECT_EQ(world->Board(), (std::vector<std::string>{"_K", "##"}));
    EXPECT_TRUE(RocketChip::stack.empty());
}

TEST_F(BombTest, AStrikeWhoseTargetDiedStillLands) {
    Build({"RGB"});
    bool reached = false;
    bool completed = false;
    engine::Ref<StrikeEffect> strike = StrikeEffect::Make({}, world->engine().world(), {0, 0, 0});
    // Slow enough that the strike is still on its way after two frames, when its target is killed.
    strike->speed = 1;
    Slot& target = world->At(2, 0);
    strike->SetTarget(target);
    // Both callbacks are set before Launch, so no event of the flight can be missed.
    strike->onReach = [&] { reached = true; };
    strike->onComplete = [&] { completed = true; };
    strike->Launch();
    world->Frames(2);
    target.Kill();
    ASSERT_TRUE(world->StepUntil([&] { return completed; }, 400, "the strike landing"));
    EXPECT_TRUE(reached);
    EXPECT_TRUE(ISlotContent::gravityLockers.empty());
}

TEST_F(BombTest, AStrikeKilledInFlightReportsItsEnd) {
    Build({"RGB"});
    bool reached = false;
    bool completed = false;
    engine::Ref<StrikeEffect> strike = StrikeEffect::Make({}, world->engine().world(), {0, 0, 0});
    strike->speed = 0.5f;
    strike->SetTarget(world->At(2, 0));
    strike->onReach = [&] { reached = true; };
    strike->onComplete = [&] { completed = true; };
    strike->Launch();
    world->Frames(2);
    world->engine().world().Destroy(strike->gameObject());
    world->Frames(2);
    // Whoever waits for onComplete would wait forever if a destroyed strike stayed silent; onReach
    // is kept for a real landing.
    EXPECT_TRUE(completed);
    EXPECT_FALSE(reached);
    EXPECT_TRUE(Finish());
}

} // namespace
} // namespace bombs_test

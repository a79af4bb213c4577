#include "SessionTestKit.h"

#include "support/LogCapture.h"
#include "support/ParamName.h"

#include <algorithm>
#include <map>

using namespace session_test;
using testing_support::LogCapture;

namespace {

class Reshuffle : public SessionFixture {
protected:
    std::vector<Slot*> shuffled;  // the slots whose chips a reshuffle may move
    std::vector<Ref<IChip>> kept; // chips that must stay where they are, with their slots
    std::vector<Slot*> keptSlots;

    // Four plain chips of four colours, and beside them a chip of a kind that is not shuffled, one
    // of no real colour, and one outside the active window.
    void MakeBoard() {
        const ItemColor colors[] = {ItemColor::Red, ItemColor::Green, ItemColor::Blue, ItemColor::Yellow};
        for (int i = 0; i < 4; ++i) {
            Slot& s = SlotWithChip({i, 0});
            engine::RefCast<SnChip>(s.chip())->colorValue = colors[i];
            shuffled.push_back(&s);
        }
        Slot& fixed = SlotWithChip({0, 1}, "FixedChip");
        Slot& universal = SlotWithChip({1, 1});
        engine::RefCast<SnChip>(universal.chip())->colorValue = ItemColor::Universal;
        Slot& outside = SlotWithChip({2, 1});
        outside.isActiveSlot = false;
        Slot::allActive.erase(outside.position);
        for (Slot* s : {&fixed, &universal, &outside}) {
            kept.push_back(s->chip());
            keptSlots.push_back(s);
        }
    }
    std::map<Slot*, IChip*> Arrangement() const {
        std::map<Slot*, IChip*> out;
        for (Slot* s : shuffled)
            out[s] = s->chip().get();
        return out;
    }
    void ExpectOthersStayed() const {
        for (size_t i = 0; i < kept.size(); ++i)
            EXPECT_EQ(keptSlots[i]->chip(), kept[i]);
    }
    // Every plain chip sits in one of the plain slots, one chip per slot, as the chip's slot says.
    void ExpectOneChipPerSlot(const std::map<Slot*, IChip*>& before) const {
        std::vector<IChip*> was, now;
        for (auto& [slot, chip] : before)
            was.push_back(chip);
        for (Slot* s : shuffled) {
            ASSERT_TRUE(s->chip());
            EXPECT_EQ(s->chip()->slot.get(), s);
            now.push_back(s->chip().get());
        }
        std::sort(was.begin(), was.end());
        std::sort(now.begin(), now.end());
        EXPECT_EQ(was, now);
    }
};

} // namespace

TEST_F(Reshuffle, GlidingEveryChipLeavesItsPlaceAndKeepsItsWorldPosition) {
    ScriptedRule& rule = Bake(Design());
    MakeBoard();
    const auto before = Arrangement();
    std::map<IChip*, engine::Vec3> world;
    for (auto& [slot, chip] : before)
        world[chip] = chip->transform().position();

    ASSERT_TRUE(rule.Shuffle(false));

    EXPECT_EQ(rule.movesAsked, 1);
    ExpectOneChipPerSlot(before);
    ExpectOthersStayed();
    for (Slot* s : shuffled) {
        IChip* chip = s->chip().get();
        EXPECT_NE(before.at(s), chip);
        const engine::Vec3 p = chip->transform().position();
        EXPECT_FLOAT_EQ(p.x, world[chip].x);
        EXPECT_FLOAT_EQ(p.y, world[chip].y);
        EXPECT_GT(std::abs(chip->transform().localPosition().x), 0.1f);
    }
}

TEST_F(Reshuffle, ImmediatelyTheChipsStandInTheirNewSlots) {
    ScriptedRule& rule = Bake(Design());
    MakeBoard();
    rule.anyMoves = [&] { return rule.movesAsked >= 3; };
    const auto before = Arrangement();

    ASSERT_TRUE(rule.Shuffle(true));

    EXPECT_EQ(rule.movesAsked, 3);
    ExpectOneChipPerSlot(before);
    ExpectOthersStayed();
    for (Slot* s : shuffled) {
        const engine::Vec3 offset = s->chip()->transform().localPosition();
        EXPECT_FLOAT_EQ(offset.x, 0);
        EXPECT_FLOAT_EQ(offset.y, 0);
    }
}

// A board where no arrangement will do: each attempt rearranges, and after the last one the chips
// stay where it put them.
struct HopelessCase {
    const char* name;
    bool readyMatch; // every arrangement already matches by itself
    int movesAsked;  // a ready match is refused before the moves are asked for
};
class HopelessBoard : public Reshuffle, public ::testing::WithParamInterface<HopelessCase> {};

TEST_P(HopelessBoard, GivesUpAfterAHundredAttempts) {
    const HopelessCase c = GetParam();
    ScriptedRule& rule = Bake(Design());
    MakeBoard();
    int solutionsAsked = 0;
    rule.anySolutions = [&] { return ++solutionsAsked, c.readyMatch; };
    rule.anyMoves = [] { return false; };
    const auto before = Arrangement();

    EXPECT_FALSE(rule.Shuffle(false));

    EXPECT_EQ(solutionsAsked, 100);
    EXPECT_EQ(rule.movesAsked, c.movesAsked);
    ExpectOneChipPerSlot(before);
    ExpectOthersStayed();
}

INSTANTIATE_TEST_SUITE_P(Boards, HopelessBoard,
                         ::testing::Values(HopelessCase{"NoMove", false, 100},
                                           HopelessCase{"ReadyMatch", true, 0}),
                         testing_support::ByName{});

TEST_F(Reshuffle, InPlayAHopelessBoardLosesTheLevel) {
    ScriptedRule& rule = Bake(Design());
    MakeBoard();
    // The start finds a move; later no arrangement has one.
    rule.anyMoves = [&] { return rule.movesAsked == 1; };
    Run(rule);

    ASSERT_TRUE(RunUntil(rule, PlayingMode::YouLose));
    EXPECT_EQ(Names(trace->Modes()), "Gravity Matching Reaction Shuffle YouLose");
    // The Shuffle mode's own check, then a hundred attempts.
    EXPECT_EQ(rule.movesAsked, 1 + 1 + 100);
}

TEST_F(Reshuffle, AStartWithoutMovesIsReshuffledAtOnce) {
    ScriptedRule& rule = Bake(Design());
    MakeBoard();
    rule.anyMoves = [&] { return rule.movesAsked >= 2; };
    LogCapture log;
    int created = 0;
    Project::onLevelCreate.AddListener([&] {
        ++created;
        // Reshuffled before the level is announced, standing in the new slots already.
        for (Slot* s : shuffled)
            EXPECT_FLOAT_EQ(s->chip()->transform().localPosition().x, 0);
    });
    Run(rule);

    ASSERT_TRUE(RunUntil(rule, PlayingMode::Wait));
    EXPECT_TRUE(log.Contains("There is no any moves"));
    EXPECT_EQ(created, 1);
    EXPECT_EQ(Names(trace->Modes()),
              "Gravity Matching Reaction Shuffle TargetChecking ResourceChecking Wait");
}

TEST_F(Reshuffle, AFailingStartReshufflePlaysOnAndTheShuffleModeTriesAgain) {
    ScriptedRule& rule = Bake(Design());
    MakeBoard();
    rule.anyMoves = [] { return false; };
    LogCapture log;
    Run(rule);

    ASSERT_TRUE(RunUntil(rule, PlayingMode::Gravity));
    EXPECT_TRUE(log.Contains("There is no any moves"));
    EXPECT_EQ(rule.movesAsked, 1 + 100);

    ASSERT_TRUE(RunUntil(rule, PlayingMode::YouLose));
    EXPECT_EQ(Names(trace->Modes()), "Gravity Matching Reaction Shuffle YouLose");
    EXPECT_EQ(rule.movesAsked, 1 + 100 + 1 + 100);
}

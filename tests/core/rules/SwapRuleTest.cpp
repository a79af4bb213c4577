// Player moves on a real field: accepted swaps, swing-backs, mixes, refusals, the resolution of
// the matches a move makes, and the idle hint.

#include "SwapRuleTestKit.h"

#include "support/LogCapture.h"

#include "core/content/IChip.h"
#include "core/content/Slot.h"
#include "core/contents/ScoreEffect.h"
#include "core/rules/Feedback.h"
#include "core/session/SessionInfo.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

using namespace swap_rule_test;
using testing_support::LogCapture;

namespace {

class SwapRule : public SwapRuleTest {};

TEST_F(SwapRule, AnAcceptedSwapCommitsTheMoveAndResolvesOneLine) {
    TestWorld& w = Start(kOneMove);
    ASSERT_EQ(Rule().GetMode(), PlayingMode::Wait);
    SessionInfo& session = w.session();
    const int moves = session.GetMovesCount();
    const int swaps = session.swapEvent;
    int successes = 0;
    Project::onSwapSuccess.AddListener([&] { ++successes; });
    std::vector<std::pair<int, ItemColor>> shown;
    const Listening<engine::Vec3, int, ItemColor, float> scores(
        ScoreEffect::onShow,
        [&](engine::Vec3, int points, ItemColor color, float) { shown.emplace_back(points, color); });

    Rule().SwapByPlayer(SlotAt(2, 1), Side::Right);
    EXPECT_TRUE(Rule().swaping);
    ASSERT_TRUE(w.StepUntil([&] { return Rule().GetMode() != PlayingMode::Wait; }, 60, "the commit"));

    EXPECT_EQ(successes, 1);
    EXPECT_EQ(session.GetMovesCount(), moves + 1);
    EXPECT_EQ(session.swapEvent, swaps + 1);
    EXPECT_EQ(Rule().GetMode(), PlayingMode::Matching);
    EXPECT_FALSE(Rule().swaping);
    ASSERT_EQ(MatchThreeSwapRule::lastSwaped.size(), 2u);
    EXPECT_EQ(MatchThreeSwapRule::lastSwaped[0].get(), &w.At(2, 1));
    EXPECT_EQ(MatchThreeSwapRule::lastSwaped[1].get(), &w.At(3, 1));

    ASSERT_TRUE(w.Settle());
    // Three solutions of one line: one is resolved; a line of three leaves no special chip.
    EXPECT_EQ(Rule().totals.solutions, 1);
    EXPECT_EQ(Rule().totals.specialChips, 0);
    EXPECT_EQ(shown, (std::vector<std::pair<int, ItemColor>>{{3, ItemColor::Red}}));
    EXPECT_EQ(session.score, 3);
    EXPECT_EQ(w.Board(), (std::vector<std::string>{"___BY", //
                                                   "BYGGB", //
                                                   "GBYGY", //
                                                   "YGBYG"}));
    EXPECT_EQ(Rule().totals.moves, 1);
}

TEST_F(SwapRule, ASwapThatMakesNothingSwingsBackAndChangesNothing) {
    TestWorld& w = Start(kOneMove);
    SessionInfo& session = w.session();
    const int moves = session.GetMovesCount();
    const int swaps = session.swapEvent;
    const std::vector<std::string> before = w.Board();
    int successes = 0;
    Project::onSwapSuccess.AddListener([&] { ++successes; });
    const engine::Ref<IChip> yellow = w.At(0, 0).chip();
    const engine::Ref<IChip> green = w.At(1, 0).chip();
    const engine::Vec3 home = w.At(0, 0).transform().position();

    Rule().SwapByPlayer(SlotAt(0, 0), Side::Right);
    w.Frames(6);
    // On its way, off its slot's centre.
    EXPECT_GT((yellow->transform().position() - home).Length(), 0.1f);
    FinishSwap();

    EXPECT_EQ(successes, 0);
    EXPECT_EQ(Rule().totals.failedSwaps, 1);
    EXPECT_EQ(session.GetMovesCount(), moves);
    EXPECT_EQ(session.swapEvent, swaps);
    EXPECT_EQ(Rule().GetMode(), PlayingMode::Wait);
    EXPECT_EQ(w.At(0, 0).chip(), yellow);
    EXPECT_EQ(w.At(1, 0).chip(), green);
    EXPECT_LT((yellow->transform().position() - home).Length(), 1e-4f);
    EXPECT_LT((green->transform().position() - w.At(1, 0).transform().position()).Length(), 1e-4f);
    w.Frames(30);
    EXPECT_EQ(w.Board(), before);
    EXPECT_EQ(Rule().GetMode(), PlayingMode::Wait);
}

TEST_F(SwapRule, RefusedSwapsAreSilentAndChangeNothing) {
    TestWorld& w = Start({"B_GBY", //
                          "GB#GB", //
                          "RRGRY", //
                          "YGBYG"});
    const std::vector<std::string> before = w.Board();
    // A block in either slot; an empty slot; a slot with no neighbour on that side.
    Rule().SwapByPlayer(SlotAt(2, 2), Side::Bottom);
    Rule().SwapByPlayer(SlotAt(2, 1), Side::Top);
    Rule().SwapByPlayer(SlotAt(1, 3), Side::Right);
    Rule().SwapByPlayer(SlotAt(0, 0), Side::Left);
    Rule().SwapByPlayer(SlotAt(4, 3), Side::Top);
    EXPECT_FALSE(Rule().swaping);
    // Outside Wait nothing starts either.
    Rule().mode = PlayingMode::Gravity;
    Rule().SwapByPlayer(SlotAt(2, 1), Side::Right);
    EXPECT_FALSE(Rule().swaping);
    Rule().mode = PlayingMode::Wait;
    // A tutorial that leaves only other slots playable.
    Slot::interactive = std::vector<int2>{{0, 3}};
    Rule().SwapByPlayer(SlotAt(2, 1), Side::Right);
    EXPECT_FALSE(Rule().swaping);
    Slot::interactive.reset();
    w.Frames(20);
    EXPECT_EQ(w.Board(), before);
    EXPECT_EQ(Rule().totals.failedSwaps, 0);
    EXPECT_EQ(Rule().totals.moves, 0);
}

TEST_F(SwapRule, AListedPairMixesInEitherOrder) {
    for (const bool dragRocket : {true, false}) {
        SCOPED_TRACE(dragRocket ? "rocket dragged onto the bomb" : "bomb dragged onto the rocket");
        TestWorld::Options options;
        options.rule = "MixRule";
        TestWorld& w = Start({"BYGBY", //
                              "GBYGB", //
                              "RKMRY", //
                              "YGBYG"},
                             options);
        TestMix::prepared.clear();
        TestMix::finished = 0;
        std::vector<std::string> cues;
        const Listening<std::string_view> cue(Feedback::onPlay,
                                              [&](std::string_view name) { cues.emplace_back(name); });
        const int date = Rule().matchDate;
        int dateAtMatching = -1;
        Project::onPlayingModeChanged.AddListener([&](PlayingMode m) {
            if (m == PlayingMode::Matching && dateAtMatching < 0) dateAtMatching = Rule().matchDate;
        });
        const int moves = w.session().GetMovesCount();

        if (dragRocket) {
            Rule().SwapByPlayer(SlotAt(1, 1), Side::Right);
        } else {
            Rule().SwapByPlayer(SlotAt(2, 1), Side::Left);
        }
        FinishSwap();
        EXPECT_EQ(TestMix::prepared, std::vector<std::string>{dragRocket ? "Rocket+Bomb" : "Bomb+Rocket"});
        EXPECT_EQ(TestMix::finished, 1);
        EXPECT_EQ(dateAtMatching, date + 1);
        EXPECT_EQ(w.session().GetMovesCount(), moves + 1);
        EXPECT_TRUE(Rule().mixTrick);
        EXPECT_TRUE(cues.empty());
        // The chip the mix blew up is still going when matching starts, so gravity follows.
        ASSERT_TRUE(w.StepUntil([&] { return !cues.empty(); }, 300, "the mix cue"));
        EXPECT_EQ(cues, std::vector<std::string>{"Mix"});
        EXPECT_FALSE(Rule().mixTrick);
        EXPECT_EQ(Rule().totals.mixes, 1);
        w.Frames(60);
        // Both chips are gone without exploding; the chips above fell into their places (the board
        // has no move left then, so it is reshuffled: only the places of the gaps tell).
        const std::vector<std::string> board = w.Board();
        for (const std::string& row : board)
            EXPECT_EQ(row.find_first_of("KM"), std::string::npos) << row;
        EXPECT_EQ(board[2].find('_'), std::string::npos) << board[2];
        EXPECT_EQ(board[0].substr(1, 2), "__");
        EXPECT_EQ(cues, std::vector<std::string>{"Mix"});
    }
}

// The mixed chips stand under generators, and the mix hits nothing else: as soon as it is over the
// generators refill the two slots and start the cascade themselves. The move still counts, once,
// and the rule does not try to switch a mode it is no longer in.
TEST_F(SwapRule, AMixWhoseSlotsAGeneratorRefillsCommitsCleanly) {
    TestWorld::Options options;
    options.rule = "MixRule";
    options.specials.emplace('k',
                             TestWorld::Special{"Rocket", SlotContent::Type::Chip, ItemColor::Unknown, true});
    options.specials.emplace('m',
                             TestWorld::Special{"Bomb", SlotContent::Type::Chip, ItemColor::Unknown, true});
    TestWorld& w = Start({"kmYGB", //
                          "GBYGB", //
                          "RRGRY", //
                          "YGBYG"},
                         options);
    TestMix::prepared.clear();
    LogCapture log;
    int successes = 0;
    const Listening<> success(Project::onSwapSuccess, [&] { ++successes; });
    const int moves = w.session().GetMovesCount();
    const int swaps = w.session().swapEvent;

    Rule().SwapByPlayer(SlotAt(0, 3), Side::Right);
    FinishSwap();
    ASSERT_EQ(TestMix::prepared, std::vector<std::string>{"Rocket+Bomb"});
    EXPECT_FALSE(log.Contains(LevelRule::kSetModeError));
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(w.session().GetMovesCount(), moves + 1);
    EXPECT_EQ(w.session().swapEvent, swaps + 1);
    // The cascade runs its course and play comes back to the player.
    EXPECT_TRUE(w.Settle());
    const std::string top = w.Board().front();
    EXPECT_EQ(top.find_first_of("*km"), std::string::npos) << top;
}

TEST_F(SwapRule, SpecialChipsThatAreNoListedPairDoNotMix) {
    // The rocket and the bomb at the left are a pair (so the board has a move); the rocket and the
    // lonely chip at the right are none.
    TestWorld::Options options;
    options.rule = "MixRule";
    TestWorld& w = Start({"BYGBY", //
                          "GKMGB", //
                          "RYKLY", //
                          "YGBYG"},
                         options);
    const std::vector<std::string> before = w.Board();
    Rule().SwapByPlayer(SlotAt(2, 1), Side::Right);
    FinishSwap();
    EXPECT_TRUE(TestMix::prepared.empty());
    EXPECT_EQ(Rule().totals.failedSwaps, 1);
    w.Frames(20);
    EXPECT_EQ(w.Board(), before);
}

TEST_F(SwapRule, TheHintFlashesAMoveAfterTenIdleSecondsAndAMoveCancelsIt) {
    TestWorld& w = Start(kOneMove);
    // The first wait's hint: flashing chips listen for the next successful swap.
    const size_t quiet = Project::onSwapSuccess.Count();
    double waitBegan = -1;
    Project::onPlayingModeChanged.AddListener([&](PlayingMode m) {
        if (m == PlayingMode::Wait) waitBegan = Now();
    });

    // A move (it leaves one more) before the first hint was due.
    Rule().SwapByPlayer(SlotAt(2, 1), Side::Right);
    ASSERT_TRUE(w.StepUntil([&] { return waitBegan >= 0; }, 600, "the next wait"));
    const double began = waitBegan;
    const int moves = w.session().GetMovesCount();
    w.StepUntil([&] { return Now() >= began + 10 - 2.0 / 60; }, 700, "nine and a bit seconds");
    EXPECT_EQ(Project::onSwapSuccess.Count(), quiet) << "nothing flashes before the delay";
    w.Frames(4);
    const size_t flashing = Project::onSwapSuccess.Count() - quiet;
    // The chips of the one move left: the green that would move left and the two greens it joins.
    EXPECT_EQ(flashing, 3u);

    // The next move stops the flashing; its own wait starts the clock again.
    waitBegan = -1;
    Rule().SwapByPlayer(SlotAt(3, 0), Side::Right);
    ASSERT_TRUE(w.StepUntil([&] { return w.session().GetMovesCount() > moves; }, 60, "the second move"));
    EXPECT_EQ(Project::onSwapSuccess.Count(), quiet);
    ASSERT_TRUE(w.StepUntil([&] { return waitBegan >= 0 || Rule().GetMode() == PlayingMode::YouLose; }, 900,
                            "the wait after the second move"));
    const double again = Now();
    w.StepUntil([&] { return Now() >= again + 9; }, 700, "nine seconds");
    EXPECT_EQ(Project::onSwapSuccess.Count(), quiet);
}

TEST_F(SwapRule, AMoveBeforeTheHintIsDueCancelsIt) {
    TestWorld& w = Start(kOneMove);
    const size_t quiet = Project::onSwapSuccess.Count();
    const double began = Now();
    w.StepUntil([&] { return Now() >= began + 5; }, 400, "five seconds");
    Rule().SwapByPlayer(SlotAt(2, 1), Side::Right);
    // Past the first wait's due time, before the next wait's.
    w.StepUntil([&] { return Now() >= began + 11; }, 500, "eleven seconds");
    EXPECT_EQ(Project::onSwapSuccess.Count(), quiet);
}

} // namespace

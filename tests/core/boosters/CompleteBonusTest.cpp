// The completion bonuses over literal boards, run as the rule's Bonus mode runs them (Logic until
// IsComplete), with a cap on the runs so that a bonus that would go on for ever fails the test:
// bombs for the moves left and their set-off, air strikes lower-left first, the autoplay at ten
// times speed that gives the speed back, and the moves a bonus counts as left.

#include "BoosterTestKit.h"

#include "core/boosters/AirstrikeBonus.h"
#include "core/boosters/AutoPlayBonus.h"
#include "core/boosters/BombsBonus.h"
#include "core/boosters/BonusMoves.h"
#include "core/content/CompleteBonus.h"
#include "core/contents/ScoreEffect.h"
#include "core/rules/Feedback.h"

#include "support/LogCapture.h"
#include "support/ParamName.h"

#include <algorithm>
#include <cmath>
#include <limits>

using namespace boosters_test;

namespace {

inline constexpr const char* kBonusPrototypes = R"(
  <Prototype name="Bombs" kind="BombsBonus"><Values bombsCount="8" bombTypes="SimpleBomb"/></Prototype>
  <Prototype name="NoBombs" kind="BombsBonus"><Values bombsCount="8"/></Prototype>
  <Prototype name="Strikes" kind="AirstrikeBonus"><Values bombsCount="8"/></Prototype>
  <Prototype name="Autoplay" kind="AutoPlayBonus"/>
)";

class Bonus : public BoosterTest {
protected:
    engine::Ref<CompleteBonus> bonus;
    int runs = 0;
    TestWorld::Loop loop_ = TestWorld::Loop::Field;

    TestWorld& Begin(std::vector<std::string> rows, int movesLeft,
                     TestWorld::Loop loop = TestWorld::Loop::Field) {
        loop_ = loop;
        TestWorld& w = Start(std::move(rows), loop, kBonusPrototypes);
        w.session().design->movesCount = movesLeft;
        return w;
    }
    template <class T = CompleteBonus> T& Emit(const std::string& name) {
        bonus = Content::Emit<CompleteBonus>(name);
        EXPECT_TRUE(bonus) << name;
        return dynamic_cast<T&>(*bonus);
    }
    // One run of Logic() to its end and the board settled after it (under the session loop, back
    // in Wait).
    bool RunOnce(int cap = 1200) {
        ++runs;
        engine::RoutineHandle run = assistant->StartRoutine(bonus->Logic(), "Bonus");
        if (!world->StepUntil([&] { return !run.IsRunning(); }, cap, "a bonus run ending")) return false;
        if (loop_ == TestWorld::Loop::Session) return world->Settle();
        return world->SettleAfterGravityLocks("the bonus's effects ending");
    }
    // Runs until IsComplete(), as the rule does; false when it has not ended after `most` runs.
    bool RunToTheEnd(int most) {
        while (!bonus->IsComplete()) {
            if (runs >= most || !RunOnce()) return false;
        }
        return true;
    }
    int Bombs() const { return static_cast<int>(BombsBonus::BombsOnBoard().size()); }
};

TEST_F(Bonus, ThreeMovesLeftBecomeThreeBombsThatAreAllSetOff) {
    Begin({"RGBYR", "GBYRG", "BYRGB", "YRGBY"}, 3);
    Emit("Bombs");
    int most = 0;
    engine::RoutineHandle run = assistant->StartRoutine(bonus->Logic(), "Bonus");
    ASSERT_TRUE(world->StepUntil(
        [&] {
            most = std::max(most, Bombs());
            return !run.IsRunning();
        },
        1200, "the bombs bonus ending"));
    EXPECT_EQ(most, 3) << "min(3 moves left, 8)";
    EXPECT_EQ(Bombs(), 0);
    EXPECT_EQ(dynamic_cast<BombsBonus&>(*bonus).moves.Left(), 0);
    EXPECT_EQ(world->session().GetMovesCount(), 6) << "each bomb is a move made";
    EXPECT_TRUE(bonus->IsComplete());
}

TEST_F(Bonus, ARunPlacesAtMostEightBombsAndTheBonusEndsOnceTheMovesAreUsedUp) {
    // Generators on the top row refill what the bombs break.
    Begin({"rgbyrg", "GBYRGB", "BYRGBY", "YRGBYR"}, 20);
    BombsBonus& bombs = Emit<BombsBonus>("Bombs");
    std::vector<int> placed;
    while (!bonus->IsComplete() && runs < 6) {
        const int before = bombs.moves.Left();
        ASSERT_TRUE(RunOnce());
        placed.push_back(before - bombs.moves.Left());
    }
    EXPECT_EQ(placed, (std::vector<int>{8, 8, 4}));
    EXPECT_TRUE(bonus->IsComplete()) << "after " << runs << " runs";
    EXPECT_EQ(Bombs(), 0);
}

struct BombsEndCase {
    const char* name;
    const char* bonus;
    std::vector<std::string> board;
    int movesLeft;
    int mostRuns;
};
const BombsEndCase kBombsEnds[] = {
    {"NoBombKindIsCompleteAtOnce", "NoBombs", {"RGB", "GBR"}, 5, 0},
    {"NoPlainChipEndsAfterOneRun", "Bombs", {"##", "##"}, 5, 1},
    {"NoMoveLeftIsCompleteAtOnce", "Bombs", {"RGB", "GBR"}, 0, 0},
};

class BombsEnd : public Bonus, public ::testing::WithParamInterface<BombsEndCase> {};

TEST_P(BombsEnd, TheBombsBonusEndsWithoutBombsToPlace) {
    const BombsEndCase& c = GetParam();
    Begin(c.board, c.movesLeft);
    Emit(c.bonus);
    EXPECT_TRUE(RunToTheEnd(c.mostRuns)) << runs << " runs";
    EXPECT_EQ(runs, c.mostRuns);
    EXPECT_EQ(world->Board(), c.board);
}

INSTANTIATE_TEST_SUITE_P(Bonuses, BombsEnd, ::testing::ValuesIn(kBombsEnds), testing_support::ByName{});

TEST_F(Bonus, AirStrikesHitTheLowerLeftCellsFirstAndEndWithTheMoves) {
    Begin({"RGBYR", "GBYRG", "BYRGB", "YRGBY", "RGBYR"}, 5);
    const std::vector<engine::Ref<Slot>> order = AirstrikeBonus::PickTargets(25, world->engine().random());
    ASSERT_EQ(order.size(), 25u);
    for (size_t i = 1; i < order.size(); ++i)
        EXPECT_LE(order[i - 1]->position.x + order[i - 1]->position.y,
                  order[i]->position.x + order[i]->position.y);

    std::vector<int> struck;
    ScoreEffect::onShow.Clear();
    ScoreEffect::onShow.AddListener([&](engine::Vec3 at, int, ItemColor, float size) {
        if (size == AirstrikeBonus::kScoreSize)
            struck.push_back(static_cast<int>(std::lround(at.x / 0.7f + at.y / 0.7f)));
    });
    Emit("Strikes");
    ASSERT_TRUE(RunToTheEnd(1));
    ScoreEffect::onShow.Clear();
    // A strike on cells an earlier one emptied scores nothing and shows nothing.
    EXPECT_GE(struck.size(), 1u);
    EXPECT_LE(struck.size(), 5u);
    EXPECT_TRUE(std::is_sorted(struck.begin(), struck.end()));
    EXPECT_EQ(world->session().GetMovesCount(), 10) << "one strike a move";
}

TEST_F(Bonus, TheAutoplayPlaysTheMovesLeftFastAndGivesTheSpeedBack) {
    Begin({"rgbyr", "GBYRG", "RYBGB", "YRGBY", "BGRYR"}, 3, TestWorld::Loop::Session);
    world->engine().time().timeScale = 2; // the player's own setting
    AutoPlayBonus& autoplay = Emit<AutoPlayBonus>("Autoplay");
    EXPECT_TRUE(autoplay.IsCompatibleWith(world->rule()));
    const int score = world->session().GetScore();
    ASSERT_TRUE(RunOnce());
    EXPECT_EQ(world->engine().time().timeScale, AutoPlayBonus::kTimeScale);
    EXPECT_GT(world->session().GetScore(), score) << "the move it played matched";
    EXPECT_TRUE(RunToTheEnd(3));
    EXPECT_EQ(autoplay.moves.Left(), 0);
    EXPECT_EQ(world->engine().time().timeScale, 2) << "the speed the player had";
}

TEST_F(Bonus, WithoutSwapsTheAutoplayCashesInTenPointsAMoveAndEnds) {
    Begin({"RG", "GR"}, 4);
    world->engine().time().timeScale = 1;
    AutoPlayBonus& autoplay = Emit<AutoPlayBonus>("Autoplay");
    EXPECT_FALSE(autoplay.IsCompatibleWith(world->rule()));
    const int score = world->session().GetScore();
    EXPECT_TRUE(RunToTheEnd(1));
    EXPECT_EQ(world->session().GetScore(), score + 4 * AutoPlayBonus::kCashInPoints);
    EXPECT_EQ(world->engine().time().timeScale, 1);
}

TEST_F(Bonus, AnAutoplayRemovedMidwayGivesTheSpeedBack) {
    Begin({"RG", "GR"}, 50);
    world->engine().time().timeScale = 1;
    Emit("Autoplay");
    engine::RoutineHandle run = assistant->StartRoutine(bonus->Logic(), "Bonus");
    world->Frames(3);
    ASSERT_EQ(world->engine().time().timeScale, AutoPlayBonus::kTimeScale);
    bonus->Kill();
    world->Frames(2);
    EXPECT_EQ(world->engine().time().timeScale, 1);
}

struct BonusMovesCase {
    const char* name;
    int counter;    // the level's move counter when the bonus first looks
    int madeBefore; // moves counted by others (the swaps it plays) before it burns
    int burns;      // burns asked
    int burnt;      // burns that went through
    int leftAfter;
};
const BonusMovesCase kBonusMoves[] = {
    {"ThreeLeftThreeBurns", 3, 0, 5, 3, 0},
    {"SwapsCountAgainstTheMoves", 5, 2, 5, 3, 0},
    {"NoneLeft", 0, 0, 2, 0, 0},
    {"AHugeCounterIsCapped", 100000, 0, 1, 1, BonusMoves::kMost - 1},
};

class MovesLeft : public Bonus, public ::testing::WithParamInterface<BonusMovesCase> {};

TEST_P(MovesLeft, ABonusCountsEveryMoveMadeSinceItsFirstLook) {
    const BonusMovesCase& c = GetParam();
    Begin({"RG"}, c.counter);
    BonusMoves moves;
    EXPECT_EQ(moves.Left(), std::min(c.counter, BonusMoves::kMost));
    for (int i = 0; i < c.madeBefore; ++i)
        world->session().BurnMove();
    int burnt = 0;
    for (int i = 0; i < c.burns; ++i)
        burnt += moves.Burn() ? 1 : 0;
    EXPECT_EQ(burnt, c.burnt);
    EXPECT_EQ(moves.Left(), c.leftAfter);
}

INSTANTIATE_TEST_SUITE_P(Bonuses, MovesLeft, ::testing::ValuesIn(kBonusMoves), testing_support::ByName{});

TEST_F(Bonus, UsedUpMovesLeaveNothingAndACounterAtItsEndStopsTheBurns) {
    Begin({"RG"}, 10);
    BonusMoves moves;
    ASSERT_EQ(moves.Left(), 10);
    world->session().UseUpMoves();
    EXPECT_EQ(moves.Left(), 0);
    EXPECT_FALSE(moves.Burn());

    world->session().design->movesCount = std::numeric_limits<int>::max();
    BonusMoves atTheEnd;
    EXPECT_TRUE(atTheEnd.Burn()) << "the move is made, though the counter cannot show it";
    EXPECT_FALSE(atTheEnd.Burn());
    EXPECT_EQ(atTheEnd.Left(), 0);
}

// The score feedback of a rule's score-bonus entry: its points always count, its text shows only
// when no other is on show, and a display that never says it is done does not hold it for ever.
TEST_F(Bonus, AScoreBonusAddsItsPointsAndShowsItsTextWhenNothingElseIsOnShow) {
    Begin({"RG"}, 5);
    std::vector<std::string> shown;
    bool showing = false;
    Feedback::showText = [&](std::string_view text) {
        shown.emplace_back(text);
        showing = true;
    };
    Feedback::isShowing = [&] { return showing; };
    const LevelRule::ScoreBonus great{"great", 50, "", "Great", 1};
    const int score = world->session().GetScore();

    engine::RoutineHandle first = assistant->StartRoutine(Feedback::Playing(great), "Feedback");
    ASSERT_EQ(shown, (std::vector<std::string>{"Great\n<size=60%>+50</size>"}));
    engine::RoutineHandle second = assistant->StartRoutine(Feedback::Playing(great), "Feedback");
    EXPECT_FALSE(second.IsRunning()) << "one on show: the second only adds its points";
    EXPECT_EQ(shown.size(), 1u);
    EXPECT_EQ(world->session().GetScore(), score + 100);
    world->Frames(30);
    EXPECT_TRUE(first.IsRunning()) << "it waits while the display plays";
    showing = false;
    ASSERT_TRUE(world->StepUntil([&] { return !first.IsRunning(); }, 20, "the feedback ending"));

    // A display that never ends holds it kMostShowSeconds at most.
    showing = true;
    shown.clear();
    Feedback::isShowing = [&] { return shown.empty() ? false : showing; };
    engine::RoutineHandle stuck = assistant->StartRoutine(Feedback::Playing(great), "Feedback");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(world->StepUntil([&] { return !stuck.IsRunning(); },
                                 static_cast<int>(Feedback::kMostShowSeconds * 60) + 30, "a stuck display"));
    Feedback::showText = nullptr;
    Feedback::isShowing = nullptr;
}

} // namespace

/*
 * Follows the rule's mode loop on a scripted field, from the start of a level to Wait, a win or a
 * loss. Bake makes the session without running it, so a test can first set the rule's callbacks
 * (is the field still, are there moves, what a mode's own part does); Run then starts the loop and
 * RunUntil steps frames until a mode is reached. ModeTrace notes the mode at the end of a frame,
 * while the hooks tell when a change is announced, so the two lists can differ. Time passes only
 * through stepped frames, which lets the tests bound waits to a few fixed steps.
 */
#include "SessionTestKit.h"

#include "support/LogCapture.h"
#include "support/ParamName.h"

#include "core/content/ISlotContent.h"

using namespace session_test;
using testing_support::LogCapture;

namespace {

class SessionLoop : public SessionFixture {};

} // namespace

TEST_F(SessionLoop, MatchingWithNothingDestroyedGoesThroughTheChecksBackToWait) {
    ScriptedRule& rule = Bake(Design());
    std::vector<std::string> hooks;
    // Listeners go in before Run, because the create and start hooks belong to the opening of the
    // level.
    Project::onLevelCreate.AddListener([&] { hooks.push_back("create"); });
    Project::onLevelStart.AddListener([&] { hooks.push_back("start"); });
    Project::onStartWaitingNextMove.AddListener([&] { hooks.push_back("waiting"); });
    std::vector<PlayingMode> announced;
    Project::onPlayingModeChanged.AddListener([&](PlayingMode m) { announced.push_back(m); });
    Run(rule);

    ASSERT_TRUE(RunUntil(rule, PlayingMode::Wait));
    EXPECT_EQ(Names(trace->Modes()),
              "Gravity Matching Reaction Shuffle TargetChecking ResourceChecking Wait");
    // The start sets Gravity without announcing it; every later mode is announced as adopted.
    EXPECT_EQ(Names(announced), "Matching Reaction Shuffle TargetChecking ResourceChecking Wait");
    EXPECT_EQ(hooks, (std::vector<std::string>{"create", "start", "waiting"}));
    EXPECT_EQ(rule.fieldBuilds, 1);
    // One forced update of the window comes first, then one unforced.
    EXPECT_EQ(rule.windowUpdates, (std::vector<bool>{true, false}));
    EXPECT_TRUE(Session().isPlaying);
    EXPECT_TRUE(engine->prefs().HasKey("lastSession"));

    // Nothing was destroyed and the match counter did not move: just over 0.1 s of calm, then on.
    const ModeChange& matching = trace->changes[static_cast<size_t>(trace->Find(PlayingMode::Matching))];
    const ModeChange& reaction = trace->changes[static_cast<size_t>(trace->Find(PlayingMode::Reaction))];
    const double calm =
        reaction.time - matching.time - engine::Time::kFixedStep; // the last frame hands the mode over
    EXPECT_GT(calm, 0.1);
    EXPECT_LT(calm, 0.1 + 1.5 * engine::Time::kFixedStep);

    // Each later mode is adopted one frame after the one before.
    for (int i = trace->Find(PlayingMode::Shuffle); i < static_cast<int>(trace->changes.size()); ++i)
        EXPECT_EQ(trace->changes[static_cast<size_t>(i)].frame,
                  trace->changes[static_cast<size_t>(i - 1)].frame + 1)
            << ToString(trace->changes[static_cast<size_t>(i)].mode);

    // It waits for as long as nobody moves.
    Frames(120);
    EXPECT_EQ(rule.mode, PlayingMode::Wait);
    // Still the seven entries of the opening: Wait neither ends by itself nor slips away and back
    // during those 120 frames.
    EXPECT_EQ(trace->changes.size(), 7u);
}

TEST_F(SessionLoop, GravityEndsOnlyAfterTheFieldStaysStillForMoreThanATenth) {
    ScriptedRule& rule = Bake(Design());
    bool still = false;
    // The callback reads `still` by reference, so the test can stop and restart the field between
    // frames.
    rule.fieldStill = [&] { return still; };
    Run(rule);
    ASSERT_TRUE(RunUntil(rule, PlayingMode::Gravity));
    Frames(30);
    EXPECT_EQ(rule.mode, PlayingMode::Gravity);

    // Still for a moment, moving again: the count starts over.
    still = true;
    // Four frames are too short to end Gravity. If they were carried over, the wait measured below
    // would come out about four steps short and miss the lower bound of 0.1 s.
    Frames(4);
    still = false;
    Frames(2);
    still = true;
    const double settledFrom = engine->time().time;
    ASSERT_TRUE(RunUntil(rule, PlayingMode::Matching));
    const double waited = engine->time().time - settledFrom - engine::Time::kFixedStep;
    EXPECT_GT(waited, 0.1);
    EXPECT_LT(waited, 0.1 + 2.5 * engine::Time::kFixedStep);
}

TEST_F(SessionLoop, WhileContentsAreDestroyedMatchingWaitsAndThenGoesToGravity) {
    ScriptedRule& rule = Bake(Design());
    // This chip takes 20 frames to be destroyed, far longer than the calm of 0.1 s, so Matching
    // would leave too early if it did not wait for the destruction.
    Slot& slot = SlotWithChip({0, 0}, "SlowChip");
    Ref<IChip> chip = slot.chip();
    int matchings = 0;
    int64_t destroyedAt = -1;
    Project::onSlotContentDestroyed.AddListener([&](const Ref<ISlotContent>&) { destroyedAt = Frame(); });
    // The first match pass destroys a chip, as a match would; the counter stays where it was.
    rule.ownPart = [&](PlayingMode m) {
        // The counter goes up only in Matching, and only its first pass hits the slot. The second
        // pass finds nothing to do, so the cascade can end in Wait.
        if (m == PlayingMode::Matching && ++matchings == 1) slot.Hit(HitContext());
    };
    Run(rule);

    ASSERT_TRUE(RunUntil(rule, PlayingMode::Wait));
    EXPECT_EQ(Names(trace->Modes()),
              "Gravity Matching Gravity Matching Reaction Shuffle TargetChecking ResourceChecking Wait");
    EXPECT_FALSE(chip);
    ASSERT_GT(destroyedAt, 0);
    // Gravity came only once the destruction had been over for more than 0.1 s.
    const ModeChange& gravity = trace->changes[2];
    // The bounds count from the frame of the destroyed hook: seven to nine frames cover a little
    // over 0.1 s and the hand-over between modes.
    EXPECT_GE(gravity.frame, destroyedAt + 7);
    EXPECT_LE(gravity.frame, destroyedAt + 9);
}

TEST_F(SessionLoop, AMovedMatchCounterSendsMatchingToGravity) {
    ScriptedRule& rule = Bake(Design());
    int matchings = 0;
    rule.ownPart = [&](PlayingMode m) {
        // Moves the counter without destroying anything, so the counter alone must send Matching
        // back to Gravity.
        if (m == PlayingMode::Matching && ++matchings == 1) ++rule.matchDate;
    };
    Run(rule);
    ASSERT_TRUE(RunUntil(rule, PlayingMode::Wait));
    EXPECT_EQ(Names(trace->Modes()),
              "Gravity Matching Gravity Matching Reaction Shuffle TargetChecking ResourceChecking Wait");
    // The second Matching began from the moved counter. Nothing moved it again, so that pass went
    // on to Reaction.
    EXPECT_EQ(rule.startMatchingDate, 1);
}

TEST_F(SessionLoop, APlayerMoveIsAnnouncedTwiceAndRunsTheTurnAgain) {
    ScriptedRule& rule = Bake(Design());
    Run(rule);
    ASSERT_TRUE(RunUntil(rule, PlayingMode::Wait));
    std::vector<PlayingMode> announced;
    Project::onPlayingModeChanged.AddListener([&](PlayingMode m) { announced.push_back(m); });
    const size_t before = trace->changes.size();

    ASSERT_TRUE(Session().BurnMove());
    // SetMode is accepted because the rule is in Wait. It changes the mode and announces it within
    // the call, before a frame is stepped.
    rule.SetMode(PlayingMode::Matching);
    EXPECT_EQ(rule.mode, PlayingMode::Matching);
    ASSERT_EQ(announced.size(), 1u);
    ASSERT_TRUE(RunUntil(rule, PlayingMode::Wait));

    EXPECT_EQ(announced.front(), PlayingMode::Matching);
    // Matching appears twice: once from SetMode and once when the loop adopts it.
    EXPECT_EQ(Names(announced), "Matching Matching Reaction Shuffle TargetChecking ResourceChecking Wait");
    // The trace gains six entries against seven announcements, since it records a mode only when
    // it differs from the last one seen.
    EXPECT_EQ(trace->changes.size(), before + 6);
    EXPECT_EQ(rule.eachMoveReaction, 30);
}

TEST_F(SessionLoop, SetModeOutsideWaitIsRefusedWithAnError) {
    ScriptedRule& rule = Bake(Design());
    Run(rule);
    ASSERT_TRUE(RunUntil(rule, PlayingMode::Gravity));
    int announced = 0;
    Project::onPlayingModeChanged.AddListener([&](PlayingMode) { ++announced; });
    LogCapture log;

    // A refused call leaves the mode as it was and tells no listener; the error in the log is its
    // only trace.
    rule.SetMode(PlayingMode::Matching);

    EXPECT_TRUE(
        log.Contains("You can change playing mode only when current mode is Wait", engine::LogLevel::Error));
    EXPECT_EQ(rule.mode, PlayingMode::Gravity);
    EXPECT_EQ(announced, 0);
}

// Complete() and Fail(): ignored outside Wait; in Wait the waiting part notices on the next frame
// and the loop adopts the end one frame later.
struct EndCase {
    bool complete;
    PlayingMode end;
    const char* hook;
    // The value expected in the FirstPass preference afterwards: 1 for a win, 0 for a loss.
    int firstPass;
};
class LevelEnd : public SessionFixture, public ::testing::WithParamInterface<EndCase> {};

TEST_P(LevelEnd, FromWaitOnlyAndThenTheSessionIsOver) {
    const EndCase c = GetParam();
    ScriptedRule& rule = Bake(Design());
    Run(rule);
    ASSERT_TRUE(RunUntil(rule, PlayingMode::Gravity));
    // Too early, in Gravity. The call is not remembered either, since the rule still reaches Wait
    // below.
    c.complete ? rule.Complete() : rule.Fail();
    EXPECT_EQ(rule.mode, PlayingMode::Gravity);
    ASSERT_TRUE(RunUntil(rule, PlayingMode::Wait));
    ASSERT_TRUE(engine->prefs().HasKey("lastSession"));

    std::vector<std::string> hooks;
    Project::onLevelComplete.AddListener([&] { hooks.push_back("onLevelComplete"); });
    Project::onLevelFailed.AddListener([&] { hooks.push_back("onLevelFailed"); });
    Project::onLevelEnd.AddListener([&] { hooks.push_back("onLevelEnd"); });
    // Does nothing when called; it is there so that the count at the end can show that the list
    // was emptied.
    Project::onScoreChanged.AddListener([] {});
    c.complete ? rule.Complete() : rule.Fail();
    // The mode changes within the call, but the hooks, the preferences and the save follow only
    // when the loop adopts it two frames later.
    EXPECT_EQ(rule.mode, c.end);

    Frames(1);
    EXPECT_TRUE(hooks.empty());
    Frames(1); // adopted: the end's steps run
    EXPECT_EQ(hooks, (std::vector<std::string>{c.hook, "onLevelEnd"}));
    EXPECT_EQ(engine->prefs().GetInt("FirstPass", 0), c.firstPass);
    EXPECT_FALSE(engine->prefs().HasKey("lastSession"));
    // The level's listeners are gone.
    EXPECT_EQ(Project::onScoreChanged.Count(), 0u);

    // One frame later (and the UI animations over) the session ends.
    Frames(1);
    EXPECT_EQ(rule.mode, PlayingMode::NA);
    EXPECT_FALSE(Session().isPlaying);
    // Removed exactly once, and the 30 frames that follow must not bring the rule out of NA.
    EXPECT_EQ(rule.fieldRemovals, 1);
    Frames(30);
    EXPECT_EQ(rule.mode, PlayingMode::NA);
}

INSTANTIATE_TEST_SUITE_P(WinAndLoss, LevelEnd,
                         ::testing::Values(EndCase{true, PlayingMode::YouWin, "onLevelComplete", 1},
                                           EndCase{false, PlayingMode::YouLose, "onLevelFailed", 0}),
                         [](const auto& info) {
                             return std::string(info.param.complete ? "Complete" : "Fail");
                         });

// Where a level is lost when play cannot go on: the mode just before YouLose.
struct LossCase {
    const char* name;
    // Zero and negative counts both lose in ResourceChecking, while a single move is enough to
    // reach Wait.
    int moves;
    // Adds a goal to the design and marks the session's own goal as failed after Bake, as that
    // instance is the one the rule plays with.
    bool failedGoal;
    // ScriptedRule raises movesAsked before it asks the callback, so the first question sees 1 and
    // gets yes; from the second on the answer is no, and Shuffle gives up.
    bool noMoves;
    PlayingMode lostIn;
};
class LevelLoss : public SessionFixture, public ::testing::WithParamInterface<LossCase> {};

TEST_P(LevelLoss, EndsInTheModeThatFindsIt) {
    const LossCase c = GetParam();
    LevelDesign d = Design(c.moves);
    if (c.failedGoal) d.goals->push_back(LevelGoalInfo(Content::GetPrefab<ILevelGoal>("Goal")));
    ScriptedRule& rule = Bake(d);
    if (c.failedGoal) engine::RefCast<SnGoal>(Session().goals.front())->failed = true;
    // A board whose reshuffles never find a move; the start's own check says it has one.
    if (c.noMoves) rule.anyMoves = [&] { return rule.movesAsked == 1; };
    Run(rule);

    ASSERT_TRUE(RunUntil(rule, PlayingMode::YouLose));
    const std::vector<PlayingMode> modes = trace->Modes();
    ASSERT_GE(modes.size(), 2u);
    // The last entry is YouLose, so the one before it is the mode that found the loss.
    EXPECT_EQ(modes[modes.size() - 2], c.lostIn) << Names(modes);
    EXPECT_EQ(trace->Find(PlayingMode::Wait), -1);
    Frames(3);
    EXPECT_EQ(rule.mode, PlayingMode::NA);
}

INSTANTIATE_TEST_SUITE_P(
    Losses, LevelLoss,
    ::testing::Values(LossCase{"NoMovesLeft", 0, false, false, PlayingMode::ResourceChecking},
                      LossCase{"NegativeMoves", -3, false, false, PlayingMode::ResourceChecking},
                      LossCase{"FailedGoal", 30, true, false, PlayingMode::TargetChecking},
                      LossCase{"NoArrangement", 30, false, true, PlayingMode::Shuffle}),
    testing_support::ByName{});

// The lower edge of the move count: with 1 play goes on, with 0 it is lost in ResourceChecking.
TEST_F(SessionLoop, OneMoveLeftStillWaits) {
    ScriptedRule& rule = Bake(Design(1));
    Run(rule);
    EXPECT_TRUE(RunUntil(rule, PlayingMode::Wait));
}

TEST_F(SessionLoop, FieldIsBuiltAfterAFifthOfASecond) {
    ScriptedRule& rule = Bake(Design());
    const double start = engine->time().time;
    Run(rule);
    EXPECT_EQ(rule.fieldBuilds, 0);
    // Eleven frames fall short of the 0.2 s pause and two more pass it, so the build is caught
    // between the two checks.
    Frames(11);
    EXPECT_EQ(rule.fieldBuilds, 0);
    Frames(2);
    ASSERT_EQ(rule.fieldBuilds, 1);
    // The small tolerance absorbs rounding in the summed frame times.
    EXPECT_GE(rule.fieldBuiltAt - start, 0.2 - 1e-6);
    EXPECT_LT(rule.fieldBuiltAt - start, 0.2 + engine::Time::kFixedStep);
    // Building the field does not yet make the session count as playing.
    EXPECT_FALSE(Session().isPlaying);
}

TEST_F(SessionLoop, AFailingModeIsLoggedAndTheCascadeBringsPlayBack) {
    ScriptedRule& rule = Bake(Design());
    int matchings = 0;
    rule.ownPart = [&](PlayingMode m) {
        // Only the first pass throws. The loop logs the error and goes to Gravity, and the second
        // Matching runs normally.
        if (m == PlayingMode::Matching && ++matchings == 1) throw std::runtime_error("broken match");
    };
    LogCapture log;
    Run(rule);

    ASSERT_TRUE(RunUntil(rule, PlayingMode::Wait));
    EXPECT_TRUE(log.Contains("the Matching mode failed: broken match", engine::LogLevel::Error));
    EXPECT_EQ(Names(trace->Modes()),
              "Gravity Matching Gravity Matching Reaction Shuffle TargetChecking ResourceChecking Wait");
    EXPECT_TRUE(Session().isPlaying);
}

TEST_F(SessionLoop, AModeThatKeepsFailingEndsTheSession) {
    ScriptedRule& rule = Bake(Design());
    rule.ownPart = [](PlayingMode m) {
        if (m == PlayingMode::Matching) throw std::runtime_error("broken match");
    };
    LogCapture log;
    Run(rule);

    // Waiting for Matching first is needed: the mode is NA before the level opens too, so waiting
    // for NA right after Run would succeed at once.
    ASSERT_TRUE(RunUntil(rule, PlayingMode::Matching));
    ASSERT_TRUE(RunUntil(rule, PlayingMode::NA));
    // The second Matching fails in the frame it is adopted, and the session ends in that frame.
    EXPECT_EQ(Names(trace->Modes()), "Gravity Matching Gravity NA");
    // Both failures are logged, although the trace holds one Matching: the second comes and goes
    // within a frame, and the trace looks only at the frame's end.
    EXPECT_EQ(log.Occurrences("the Matching mode failed"), 2);
    EXPECT_FALSE(Session().isPlaying);
    EXPECT_EQ(rule.fieldRemovals, 1);
}

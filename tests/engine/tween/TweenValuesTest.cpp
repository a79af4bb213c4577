/*
 * Checks the values tweens write and the moments they write them: exact landings, start values,
 * delays, loops, pausing, restarting and delayed calls. Tests set a start state, make a tween with
 * its options, run some frames and compare the value with one worked out by hand at 60 frames a
 * second. Values along the way are compared with a tolerance, while end values are mostly compared
 * exactly, because a tween has to finish on the very value asked for. Lambdas capture locals by
 * reference, so those locals must outlast the frames that are run.
 */
#include "TweenFixture.h"
#include "support/LogCapture.h"

#include <cmath>

using namespace engine;
using tween_test::Swatch;
using tween_test::TweenTest;

namespace {

class TweenValues : public TweenTest {};

// Every ease, including the ones that overshoot, must land exactly on the end after its duration.
class TweenLanding : public TweenTest, public ::testing::WithParamInterface<Ease> {};

TEST_P(TweenLanding, MoveReachesItsEndExactlyOnTheLastFrameOfItsDuration) {
    GameObject& o = Object();
    o.transform().SetPosition({1, 1, 0});
    int completed = 0;
    TweenHandle h =
        tweens.Move(o.transform(), {3, -2, 0}, 1.0f).SetEase(GetParam()).OnComplete([&] { ++completed; });
    // One frame short of the full 60, so neither the end value nor the completion may have come
    // yet.
    Frames(59);
    EXPECT_NE(o.transform().position(), Vec3(3, -2, 0));
    EXPECT_EQ(completed, 0);
    EXPECT_TRUE(h.IsPlaying());
    Frames(1);
    // An exact comparison on purpose: a start plus a scaled difference may miss the end by a
    // rounding error, so the last step has to give the end value itself.
    EXPECT_EQ(o.transform().position(), Vec3(3, -2, 0));
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(h.IsActive());
    // Frames past the end show that completion is not reported again.
    Frames(10);
    EXPECT_EQ(completed, 1);
}

// OutBack and OutElastic pass beyond the end before they settle, so for them stopping at the last
// computed value is the most likely to go wrong. The ease's name becomes the test's name, which
// has to be unique within the suite.
INSTANTIATE_TEST_SUITE_P(TweenValues, TweenLanding,
                         ::testing::Values(Ease::Linear, Ease::OutQuad, Ease::InOutSine, Ease::OutBack,
                                           Ease::OutElastic, Ease::InBounce),
                         [](const auto& info) { return std::string(ToString(info.param)); });

TEST_F(TweenValues, LinearMoveIsProportionalToTimeAndTheDefaultEaseIsOutQuad) {
    GameObject& a = Object("a");
    GameObject& b = Object("b");
    tweens.LocalMoveX(a.transform(), 1, 1.0f).SetEase(Ease::Linear);
    tweens.LocalMoveX(b.transform(), 1, 1.0f);
    // Half the time gives 0.5 on a linear ease, but 1 - (1 - 0.5)^2 = 0.75 on OutQuad.
    Frames(30);
    EXPECT_NEAR(a.transform().localPosition().x, 0.5f, 1e-5f);
    EXPECT_NEAR(b.transform().localPosition().x, 0.75f, 1e-5f);
}

TEST_F(TweenValues, AxisMoveLeavesTheOtherAxesToWhoeverElseMovesThem) {
    GameObject& o = Object();
    o.transform().SetLocalPosition({0, 5, 7});
    tweens.LocalMoveX(o.transform(), 2, 0.5f).SetEase(Ease::Linear);
    Frames(10);
    // Stands in for another writer of y in mid-tween. The x move must leave y alone; if it wrote
    // back the whole position it started from, y would return to 5.
    o.transform().SetLocalPosition({o.transform().localPosition().x, -1, 7});
    Frames(20);
    EXPECT_EQ(o.transform().localPosition(), Vec3(2, -1, 7));
}

TEST_F(TweenValues, TheStartIsReadWhenTheTweenStartsNotWhenItIsMade) {
    GameObject& o = Object();
    tweens.LocalMoveY(o.transform(), 10, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
    Frames(15);
    EXPECT_EQ(o.transform().localPosition().y, 0); // waiting out its delay touches nothing
    o.transform().SetLocalPosition({0, 4, 0});
    // The first 15 frames use up the rest of the delay and the next 30 are half of the move: 4 +
    // 0.5 * (10 - 4) = 7. A start read when the tween was made would give 5.
    Frames(15 + 30);
    EXPECT_NEAR(o.transform().localPosition().y, 7.0f, 1e-4f); // halfway from 4, not from 0
}

TEST_F(TweenValues, SpeedBasedTweenTakesDistanceOverSpeed) {
    GameObject& o = Object();
    o.transform().SetLocalPosition({324, 0, 0});
    // Holds the frame of completion; -1 means not completed.
    int completedOn = -1;
    // 648 units at 200 units per second: 3.24 s, so it lands on frame 195 (194.4 rounded up).
    tweens.LocalMoveX(o.transform(), -324, 200).SetSpeedBased().SetEase(Ease::Linear).OnComplete([&] {
        completedOn = static_cast<int>(Frame());
    });
    Frames(194);
    // 194 frames cover 646.67 units, which leaves x near -322.67, still 1.33 short of the end.
    EXPECT_NEAR(o.transform().localPosition().x, 324 - 200.0f * 194 / 60, 1e-2f);
    Frames(1);
    // Frame 195 is 3.25 s, a little past the 3.24 s needed. The step is cut off at the end;
    // unclamped it would reach -326.
    EXPECT_EQ(completedOn, 195);
    EXPECT_EQ(o.transform().localPosition().x, -324);
}

TEST_F(TweenValues, RelativeEndIsAnOffsetAndFromRunsBackToTheCurrentValue) {
    GameObject& slide = Object("slide");
    slide.transform().SetLocalPosition({2, 1, 0});
    // Relative adds the offset to the start, component by component: 2 - 1080 = -1078 for x, and y
    // stays 1. The 0.35 s take 21 frames.
    tweens.LocalMove(slide.transform(), {-1080, 0, 0}, 0.35f).SetRelative().SetEase(Ease::OutBack);

    GameObject& pop = Object("pop");
    tweens.Scale(pop.transform(), 0.0f, 0.3f).From(); // pop in from nothing to the scale it has
    // No frame has run yet: From has to write its start value at once, or the object could be seen
    // at full size before it pops in.
    EXPECT_EQ(pop.transform().localScale(), Vec3(0, 0, 0));

    Frames(21);
    EXPECT_EQ(slide.transform().localPosition(), Vec3(-1078, 1, 0));
    EXPECT_EQ(pop.transform().localScale(), Vec3(1, 1, 1));
}

TEST_F(TweenValues, ShortestRotationTurnsTheShortWayAndEndsOnTheAskedAngle) {
    GameObject& shortWay = Object("short");
    GameObject& longWay = Object("long");
    shortWay.transform().SetLocalRotation(300);
    longWay.transform().SetLocalRotation(300);
    // With no mode given, the turn from 300 goes up 60 degrees through 360. Literal takes the
    // numbers as they are and goes down 300 degrees.
    tweens.LocalRotate(shortWay.transform(), 0, 1.0f).SetEase(Ease::Linear);
    tweens.LocalRotate(longWay.transform(), 0, 1.0f, RotateMode::Literal).SetEase(Ease::Linear);
    Frames(30);
    // Halfway: 30 degrees short of upright (-30 is 330) against 150 degrees the long way.
    EXPECT_NEAR(shortWay.transform().localRotation(), -30, 1e-3f);
    EXPECT_NEAR(longWay.transform().localRotation(), 150, 1e-3f);
    Frames(30);
    // The short way passes through 360 but must end on the angle that was asked for, so 0 is
    // expected here and not 360.
    EXPECT_EQ(shortWay.transform().localRotation(), 0);
    EXPECT_EQ(longWay.transform().localRotation(), 0);
}

TEST_F(TweenValues, CounterRunsAfterItsDelayAndEndsOnTheExactWholeNumber) {
    std::vector<int64_t> shown;
    // The delay of 0.2 s is 12 frames and the count of 0.8 s is 48, so it ends on frame 60.
    tweens.FromTo<int64_t>([&](int64_t v) { shown.push_back(v); }, 1000, 1333, 0.8f)
        .SetDelay(0.2f)
        .SetEase(Ease::Linear);
    Frames(11);
    EXPECT_TRUE(shown.empty());
    Frames(1); // the delay ends on frame 12 and the count shows its first number
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], 1000);
    Frames(48);
    EXPECT_EQ(shown.back(), 1333);
    // Whole numbers come from rounding the value in between, and that must not make the counter
    // step back. Repeated numbers would be allowed.
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
    // One call for the first number on frame 12, then one for each of the 48 frames after it.
    EXPECT_EQ(shown.size(), 49u);
}

TEST_F(TweenValues, GetterSetterTweenWorksOnAnyValue) {
    Color c{0, 0, 0, 1};
    double volume = 1;
    // The getter supplies the start value and the setter receives the results, so a tween can
    // drive a local that belongs to no object.
    tweens.To([&] { return c; }, [&](Color v) { c = v; }, Color{1, 1, 1, 1}, 0.5f).SetEase(Ease::Linear);
    tweens.To([&] { return volume; }, [&](double v) { volume = v; }, 0.0, 0.5f).SetEase(Ease::Linear);
    Frames(15);
    // 15 of 30 frames: red has gone from 0 to 0.5, and the volume has come down from 1 to 0.5.
    EXPECT_NEAR(c.r, 0.5f, 1e-5f);
    EXPECT_NEAR(volume, 0.5, 1e-5);
    Frames(15);
    EXPECT_EQ(c, Color(1, 1, 1, 1));
    EXPECT_EQ(volume, 0.0);
}

TEST_F(TweenValues, TintChangesTheColourAndFadeOnlyTheAlpha) {
    Swatch& tinted = Object("tinted").AddComponent<Swatch>();
    Swatch& faded = Object("faded").AddComponent<Swatch>();
    faded.color = {0.2f, 0.4f, 0.6f, 1};
    tweens.Tint(tinted, Color{1, 0, 0, 0.5f}, 0.25f);
    // A fade has to carry red, green and blue through unchanged, while the tint above replaces the
    // alpha along with the colour.
    tweens.Fade(faded, 0, 0.25f);
    Frames(15);
    EXPECT_EQ(tinted.color, Color(1, 0, 0, 0.5f));
    EXPECT_EQ(faded.color, Color(0.2f, 0.4f, 0.6f, 0));
}

TEST_F(TweenValues, TintOfAnEmptyTargetGivesADeadHandleAndAnError) {
    testing_support::LogCapture log;
    // Failure is told by an error in the log and a handle that is not active, not by an exception,
    // so calls on the result must be harmless.
    TweenHandle h = tweens.Fade(Ref<ITintable>{}, 0, 1);
    EXPECT_FALSE(h.IsActive());
    EXPECT_TRUE(log.Contains("needs a live target", LogLevel::Error));
    h.Kill(); // harmless
}

TEST_F(TweenValues, BadDurationsBecomeZeroWithAWarning) {
    testing_support::LogCapture log;
    float x = 0;
    // NaN fails ordinary comparisons, so it has to be caught before it gets into the time
    // arithmetic. The warning comes when the tween is made, ahead of any frame.
    tweens.To([&] { return x; }, [&](float v) { x = v; }, 5.0f, std::nanf(""));
    EXPECT_TRUE(log.Contains("not a time in seconds", LogLevel::Warning));
    // With a duration of zero the tween finishes on its first frame and still writes its end
    // value.
    Frames(1);
    EXPECT_EQ(x, 5.0f);
}

// Yoyo runs back on every second loop; restart begins each new loop at the start, on the very frame
// the last one ended, so only the final loop shows its end value.
struct LoopCase {
    LoopType type;
    int frame;
    float x;
};

class TweenLoops : public TweenTest, public ::testing::WithParamInterface<LoopCase> {};

// Runs the same tween for each case and looks at it on one frame. A loop takes 30 frames, so the
// three end on frames 30, 60 and 90.
TEST_P(TweenLoops, ThreeLoopsOfHalfASecond) {
    const LoopCase c = GetParam();
    GameObject& o = Object();
    int steps = 0, completed = 0;
    tweens.LocalMoveX(o.transform(), 1, 0.5f)
        .SetEase(Ease::Linear)
        .SetLoops(3, c.type)
        .OnStepComplete([&] { ++steps; })
        .OnComplete([&] { ++completed; });
    Frames(c.frame);
    EXPECT_NEAR(o.transform().localPosition().x, c.x, 1e-4f);
    // One step for each full 30 frames, capped at the three loops there are: frame 75 gives 2, and
    // frame 120 gives 3 where the division alone gives 4.
    EXPECT_EQ(steps, std::min(c.frame / 30, 3));
    EXPECT_EQ(completed, c.frame >= 90 ? 1 : 0);
}

// The cases sit on the loop borders and between them. Frame 36 is 6 frames into the second loop: a
// yoyo has come back to 1 - 0.2 = 0.8, a restart has gone forward to 0.2. Frame 120 lies past the
// end, where the last value must hold.
INSTANTIATE_TEST_SUITE_P(
    TweenValues, TweenLoops,
    ::testing::Values(LoopCase{LoopType::Yoyo, 15, 0.5f}, LoopCase{LoopType::Yoyo, 30, 1},
                      LoopCase{LoopType::Yoyo, 36, 0.8f}, LoopCase{LoopType::Yoyo, 60, 0},
                      LoopCase{LoopType::Yoyo, 75, 0.5f}, LoopCase{LoopType::Yoyo, 90, 1},
                      LoopCase{LoopType::Yoyo, 120, 1}, LoopCase{LoopType::Restart, 29, 29.0f / 30},
                      LoopCase{LoopType::Restart, 30, 0}, LoopCase{LoopType::Restart, 36, 0.2f},
                      LoopCase{LoopType::Restart, 60, 0}, LoopCase{LoopType::Restart, 66, 0.2f},
                      LoopCase{LoopType::Restart, 90, 1}),
    [](const auto& info) {
        // A type occurs in several cases, so the frame is added to keep the test names unique.
        return std::string(info.param.type == LoopType::Yoyo ? "Yoyo" : "Restart") + "AtFrame" +
               std::to_string(info.param.frame);
    });

TEST_F(TweenValues, YoyoWithAnEvenLoopCountEndsWhereItStarted) {
    GameObject& jump = Object();
    tweens.LocalMoveY(jump.transform(), 300, 0.45f).SetLoops(2, LoopType::Yoyo);
    // One loop of 0.45 s is 27 frames, so this stops on the turning point, and the next 27 frames
    // bring it back down.
    Frames(27);
    EXPECT_EQ(jump.transform().localPosition().y, 300);
    Frames(27);
    EXPECT_EQ(jump.transform().localPosition().y, 0);
}

TEST_F(TweenValues, EndlessLoopsRunUntilKilledAndCompleteFinishesTheCurrentLoop) {
    GameObject& o = Object();
    int completed = 0, killed = 0;
    TweenHandle h = tweens.LocalMoveX(o.transform(), 1, 0.5f)
                        .SetEase(Ease::Linear)
                        .SetLoops(kInfiniteLoops, LoopType::Yoyo)
                        .OnComplete([&] { ++completed; })
                        .OnKill([&] { ++killed; });
    // 600 frames at 30 a loop make 20 finished loops. Counted from 0, the running loop is then
    // number 20, an even and so a forward one.
    Frames(600);
    EXPECT_TRUE(h.IsPlaying());
    EXPECT_EQ(h.CompletedLoops(), 20);
    Frames(10); // in loop 20, a forward one
    // Endless loops have no last end to jump to, so completing takes the end of the current loop,
    // which is 1 on a forward pass. OnComplete runs before the tween goes, even though it would
    // not have finished by itself.
    h.Kill(true);
    EXPECT_EQ(o.transform().localPosition().x, 1);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(killed, 1);
}

TEST_F(TweenValues, UnscaledTweensRunAtTimeScaleZeroWhileScaledOnesStop) {
    GameObject& scaled = Object("scaled");
    GameObject& unscaled = Object("unscaled");
    bool called = false;
    engine.time().timeScale = 0;
    tweens.LocalMoveX(scaled.transform(), 1, 1.0f).SetEase(Ease::Linear);
    tweens.LocalMoveX(unscaled.transform(), 1, 1.0f).SetEase(Ease::Linear).SetUpdate(TimeMode::Unscaled);
    tweens.DelayedCall(0.5f, [&] { called = true; }).SetUpdate(TimeMode::Unscaled);
    // Half a second of real time: the unscaled move is halfway and the unscaled call falls due,
    // while scaled time has not moved.
    Frames(30);
    EXPECT_EQ(scaled.transform().localPosition().x, 0);
    EXPECT_NEAR(unscaled.transform().localPosition().x, 0.5f, 1e-5f);
    EXPECT_TRUE(called);
    // At double speed 15 frames are 0.5 s of scaled time but 0.25 s of real time, so the scaled
    // move reaches 0.5 and the unscaled one goes from 0.5 to 0.75.
    engine.time().timeScale = 2;
    Frames(15);
    EXPECT_NEAR(scaled.transform().localPosition().x, 0.5f, 1e-5f);
    EXPECT_NEAR(unscaled.transform().localPosition().x, 0.75f, 1e-5f);
}

TEST_F(TweenValues, KillWithCompleteJumpsToTheEndAndRunsOnCompleteOnce) {
    GameObject& o = Object();
    int completed = 0, killed = 0;
    TweenHandle h =
        tweens.LocalMove(o.transform(), {4, 4, 0}, 1.0f).OnComplete([&] { ++completed; }).OnKill([&] {
            ++killed;
        });
    Frames(20);
    // A kill with completion writes the end value and runs both OnComplete and OnKill, once each.
    h.Kill(true);
    EXPECT_EQ(o.transform().localPosition(), Vec3(4, 4, 0));
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(killed, 1);
    EXPECT_FALSE(h.IsActive());
    // The handle is dead by now; this second kill must not run either callback again.
    h.Kill(true);
    Frames(60);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(killed, 1);
}

TEST_F(TweenValues, KillWithoutCompleteStopsWhereItIsAndSkipsOnComplete) {
    GameObject& o = Object();
    int completed = 0, killed = 0;
    TweenHandle h = tweens.LocalMoveX(o.transform(), 1, 1.0f)
                        .SetEase(Ease::Linear)
                        .OnComplete([&] { ++completed; })
                        .OnKill([&] { ++killed; });
    Frames(30);
    // A plain Kill leaves the object at its halfway point and runs OnKill but not OnComplete, so
    // code that waits for completion is not told.
    h.Kill();
    Frames(60);
    EXPECT_NEAR(o.transform().localPosition().x, 0.5f, 1e-5f);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(killed, 1);
}

TEST_F(TweenValues, CompleteOfAFinishedTweenKeptAliveDoesNotRunOnCompleteAgain) {
    GameObject& o = Object();
    int completed = 0;
    TweenHandle h =
        tweens.LocalMoveX(o.transform(), 1, 0.25f).SetAutoKill(false).OnComplete([&] { ++completed; });
    Frames(15);
    // With SetAutoKill(false) a finished tween stays active, so being active does not mean that it
    // still has something to do.
    EXPECT_TRUE(h.IsActive());
    EXPECT_TRUE(h.IsComplete());
    h.Complete();
    // The tween was complete already, so asking for completion adds no callback; the kill itself
    // still takes effect and ends the handle.
    h.Kill(true);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(h.IsActive());
}

TEST_F(TweenValues, PauseHoldsTheTweenAndPlayGoesOn) {
    GameObject& o = Object();
    TweenHandle h = tweens.LocalMoveX(o.transform(), 1, 1.0f).SetEase(Ease::Linear);
    Frames(15);
    h.Pause();
    EXPECT_FALSE(h.IsPlaying());
    // Paused frames do not count towards the duration: 15 before the pause and 45 after it make up
    // the 60 the move needs.
    Frames(30);
    EXPECT_NEAR(o.transform().localPosition().x, 0.25f, 1e-5f);
    h.Play();
    Frames(45);
    EXPECT_EQ(o.transform().localPosition().x, 1);
    EXPECT_FALSE(h.IsActive());
}

TEST_F(TweenValues, RestartReplaysFromTheFirstStartValuesWithItsDelay) {
    GameObject& o = Object();
    o.transform().SetLocalPosition({1300, 0, 0});
    int started = 0, completed = 0;
    TweenHandle h = tweens.LocalMoveX(o.transform(), 0, 0.5f)
                        .SetDelay(0.25f)
                        .SetAutoKill(false)
                        .OnStart([&] { ++started; })
                        .OnComplete([&] { ++completed; });
    Frames(45);
    EXPECT_EQ(o.transform().localPosition().x, 0);
    // Puts the start value back at once, before any frame runs. It is the 1300 kept from the first
    // run; reading x again here would give 0 and a move that goes nowhere.
    h.Restart();
    EXPECT_EQ(o.transform().localPosition().x, 1300);
    // The delay runs again as well: 15 + 30 = 45 frames, so at 44 the second run is not finished.
    // Without the delay it would be done after 30.
    Frames(44);
    EXPECT_EQ(completed, 1);
    Frames(1);
    EXPECT_EQ(completed, 2);
    // OnStart belongs to the first start of the tween and does not repeat on a restart, unlike
    // OnComplete.
    EXPECT_EQ(started, 1);
    EXPECT_EQ(o.transform().localPosition().x, 0);
}

TEST_F(TweenValues, DelayedCallRunsOnceAfterItsDelayAndCanBeCancelledOrHurried) {
    int due = 0, cancelled = 0, hurried = 0;
    tweens.DelayedCall(0.5f, [&] { ++due; });
    TweenHandle cancel = tweens.DelayedCall(0.5f, [&] { ++cancelled; });
    TweenHandle hurry = tweens.DelayedCall(0.5f, [&] { ++hurried; });
    Frames(10);
    cancel.Kill();
    // Hurrying a delayed call runs its callback inside Complete, as the check right below shows
    // before another frame has run.
    hurry.Complete();
    EXPECT_EQ(hurried, 1);
    // Brings the count to frame 29, one short of the 0.5 s delay.
    Frames(19);
    EXPECT_EQ(due, 0);
    Frames(1);
    EXPECT_EQ(due, 1);
    Frames(60);
    EXPECT_EQ(due, 1);
    EXPECT_EQ(cancelled, 0);
    EXPECT_EQ(hurried, 1);
}

// Frame order: Update, routines, tweens, LateUpdate. A tween made in Update moves that same frame.
class SeesLateUpdate : public Behaviour {
public:
    // Update and LateUpdate call these without a check, and calling an empty std::function throws,
    // so both must be set before the first frame.
    std::function<void()> onUpdate, onLateUpdate;
    void Update() override { onUpdate(); }
    void LateUpdate() override { onLateUpdate(); }
};

TEST_F(TweenValues, TweensRunAfterUpdateAndBeforeLateUpdate) {
    GameObject& o = Object();
    auto& b = o.AddComponent<SeesLateUpdate>();
    float seenInLate = -1;
    b.onUpdate = [&] {
        // The frame check keeps this to a single tween. At 60 units a second it moves 1 unit per
        // frame, so LateUpdate sees 1 if the tween has already stepped in this frame and 0 if it
        // has not.
        if (Frame() == 1) Tweens::Of(b).LocalMoveX(o.transform(), 60, 1.0f).SetEase(Ease::Linear);
    };
    b.onLateUpdate = [&] { seenInLate = o.transform().localPosition().x; };
    Frames(1);
    EXPECT_NEAR(seenInLate, 1.0f, 1e-4f);
    // Looking the manager up through a component leads to the same one that the fixture holds.
    EXPECT_EQ(&Tweens::Of(b), &tweens);
}

} // namespace

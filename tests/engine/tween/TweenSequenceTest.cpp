/*
 * Checks the time line that a sequence builds from tweens, intervals, callbacks and other
 * sequences, and how looping, completing and killing it reach its parts. Note gives a callback
 * that adds a name and the current frame number to trace, so comparing trace with a list checks
 * both timing and order. Seconds times 60 give the expected frame. A tween has to be handed over
 * before it starts; from then on the sequence drives it and direct control of it is refused.
 */
#include "TweenFixture.h"
#include "support/LogCapture.h"

using namespace engine;
using tween_test::TweenTest;

namespace {

using Trace = std::vector<std::pair<std::string, int64_t>>;

class TweenSequences : public TweenTest {};

TEST_F(TweenSequences, ASequenceSeenAsAPlainTweenHandleControlsTheSameSequence) {
    GameObject& o = Object();
    SequenceHandle seq = tweens.Sequence();
    seq.Append(tweens.LocalMoveX(o.transform(), 1, 0.5f));
    TweenHandle plain = seq; // once recursed into itself until the stack ran out
    EXPECT_TRUE(plain.IsActive());
    // No frame has run yet, so completing through the plain handle has to start the child and land
    // it on its end in one go.
    plain.Kill(true);
    EXPECT_FALSE(seq.IsActive());
    EXPECT_FLOAT_EQ(o.transform().localPosition().x, 1.0f);
}

// The time line (seconds), at 60 frames a second:
//   x    0.00 - 0.50   appended
//   y    0.00 - 0.25   joined to x
//   turn 0.10 - 0.30   inserted
//   cb0  0.30          inserted callback
//        0.50 - 0.75   interval
//   cb1  0.75          appended callback
//   grow 0.75 - 1.25   appended
TEST_F(TweenSequences, AppendJoinInsertIntervalAndCallbacksKeepTheirTimes) {
    GameObject& o = Object();
    Transform& t = o.transform();
    // Linear easing keeps the halfway values easy to work out. The handle is passed by value, but
    // the copy still refers to the same tween.
    auto linear = [](TweenHandle h) { return h.SetEase(Ease::Linear); };
    SequenceHandle seq = tweens.Sequence();
    // Join places y at the start of x, and the interval then begins at 0.50, where the longer of
    // the two ends. The inserts come last in the chain but use absolute times, so they do not move
    // what was appended.
    seq.Append(linear(tweens.LocalMoveX(t, 1, 0.5f)).OnStart(Note("x start")).OnComplete(Note("x end")))
        .Join(linear(tweens.LocalMoveY(t, 2, 0.25f)).OnStart(Note("y start")).OnComplete(Note("y end")))
        .AppendInterval(0.25f)
        .AppendCallback(Note("cb1"))
        .Append(linear(tweens.Scale(t, 2.0f, 0.5f)).OnStart(Note("grow start")).OnComplete(Note("grow end")))
        .Insert(0.1f, linear(tweens.LocalRotate(t, 90, 0.2f, RotateMode::Literal))
                          .OnStart(Note("turn start"))
                          .OnComplete(Note("turn end")))
        .InsertCallback(0.3f, Note("cb0"))
        .OnComplete(Note("done"));
    // 0.5 + 0.25 + 0.5. The joined and inserted parts end inside that span and add nothing.
    EXPECT_NEAR(seq.Duration(), 1.25, 1e-6);

    Frames(45);
    EXPECT_EQ(t.localPosition(), Vec3(1, 2, 0));
    EXPECT_EQ(t.localRotation(), 90);
    EXPECT_EQ(t.localScale(), Vec3(1, 1, 1)); // starts this frame, at its start value
    // Frame 60 is 1.00 s, halfway through the growth from 1 to 2.
    Frames(15);
    EXPECT_NEAR(t.localScale().x, 1.5f, 1e-5f);
    // Runs to frame 90, past the end on frame 75, so that a callback running twice would show in
    // the trace.
    Frames(30);

    // The first frame is 1, so parts at time 0 start there. Where times coincide, the order of
    // adding decides: the turn ends before cb0 on frame 18, and cb1 runs before the growth starts
    // on frame 45.
    const Trace expected = {{"x start", 1},     {"y start", 1},   {"turn start", 6}, {"y end", 15},
                            {"turn end", 18},   {"cb0", 18},      {"x end", 30},     {"cb1", 45},
                            {"grow start", 45}, {"grow end", 75}, {"done", 75}};
    EXPECT_EQ(trace, expected);
    EXPECT_EQ(t.localScale(), Vec3(2, 2, 2));
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweenSequences, ATweenQueuedBehindAnotherStartsWhereThatOneEnded) {
    GameObject& o = Object();
    tweens.Sequence()
        .Append(tweens.LocalMoveX(o.transform(), 10, 0.5f).SetEase(Ease::Linear))
        .Append(tweens.LocalMoveX(o.transform(), 20, 0.5f).SetEase(Ease::Linear));
    // Frame 45 is halfway through the second move: 10 + 0.5 * 10 = 15. If that move had read its
    // start when it was made, it would run from 0 and stand at 10.
    Frames(45);
    EXPECT_NEAR(o.transform().localPosition().x, 15, 1e-4f);
}

TEST_F(TweenSequences, OneStepLongerThanTheWholeTimeLineStillRunsItInOrder) {
    GameObject& o = Object();
    // No position in this test is negative, so -1 would show that OnStart did not run.
    float secondStartedAt = -1;
    tweens.Sequence()
        .Append(tweens.LocalMoveX(o.transform(), 10, 0.5f))
        .AppendCallback(Note("between"))
        .Append(tweens.LocalMoveX(o.transform(), 20, 0.5f).OnStart([&] {
            secondStartedAt = o.transform().localPosition().x;
        }))
        .OnComplete(Note("done"));
    // Steps the manager directly by 5 s, five times the length of the sequence. The engine's frame
    // counter does not move, which is why the trace shows frame 0.
    tweens.Update(5, 5);
    // The first move must be landed on its end before the second one reads its start, even within
    // a single step.
    EXPECT_EQ(secondStartedAt, 10);
    EXPECT_EQ(o.transform().localPosition().x, 20);
    const Trace expected = {{"between", 0}, {"done", 0}};
    EXPECT_EQ(trace, expected);
}

// What one loop type should give for three loops of 0.5 s each.
struct SequenceLoopCase {
    LoopType type;
    int callbackRuns; // callbacks run on forward passes only
    float xAtFrame40;
    float endX;
};

class TweenSequenceLoops : public TweenTest, public ::testing::WithParamInterface<SequenceLoopCase> {};

TEST_P(TweenSequenceLoops, ThreeLoopsRewindTheirTweensAndRerunTheirCallbacks) {
    const SequenceLoopCase c = GetParam();
    GameObject& o = Object();
    int first = 0, last = 0, steps = 0, completed = 0;
    std::vector<float> atLoopStart;
    tweens.Sequence()
        .AppendCallback([&] {
            ++first;
            // Taken by the callback at time 0 of the loop, so it shows whether the move was
            // rewound before the callbacks ran again.
            atLoopStart.push_back(o.transform().localPosition().x);
        })
        .Append(tweens.LocalMoveX(o.transform(), 1, 0.5f).SetEase(Ease::Linear))
        .AppendCallback([&] { ++last; })
        .SetLoops(3, c.type)
        .OnStepComplete([&] { ++steps; })
        .OnComplete([&] { ++completed; });
    Frames(40);
    // Ten frames into the second loop of 30: a restart has come 1/3 of the way again, a yoyo has
    // gone back from 1 to 2/3.
    EXPECT_NEAR(o.transform().localPosition().x, c.xAtFrame40, 1e-4f);
    Frames(50);
    EXPECT_EQ(first, c.callbackRuns);
    EXPECT_EQ(last, c.callbackRuns);
    // A backward pass counts as a step as well, so this is 3 for both types, unlike the callback
    // counts.
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(o.transform().localPosition().x, c.endX);
    for (float x : atLoopStart)
        EXPECT_EQ(x, 0); // each forward pass begins from the rewound start
}

// Yoyo goes forward, back and forward, hence 2 callback runs. Its third loop is a forward one, so
// it ends at 1 just like Restart.
INSTANTIATE_TEST_SUITE_P(TweenSequences, TweenSequenceLoops,
                         ::testing::Values(SequenceLoopCase{LoopType::Restart, 3, 1.0f / 3, 1},
                                           SequenceLoopCase{LoopType::Yoyo, 2, 2.0f / 3, 1}),
                         [](const auto& info) {
                             return info.param.type == LoopType::Yoyo ? "Yoyo" : "Restart";
                         });

TEST_F(TweenSequences, NestedSequencePlaysInsideItsSlot) {
    GameObject& o = Object();
    SequenceHandle inner = tweens.Sequence();
    // The inner sequence is 0.5 s long with its callback at 0.25 s. Placed behind an interval of
    // 0.5 s, that callback falls at 0.75 s, frame 45, and the whole ends on frame 60.
    inner.AppendInterval(0.25f)
        .AppendCallback(Note("inner"))
        .Append(tweens.LocalMoveY(o.transform(), 1, 0.25f).SetEase(Ease::Linear));
    tweens.Sequence()
        .AppendInterval(0.5f)
        .Append(inner)
        .AppendCallback(Note("outer"))
        .OnComplete(Note("done"));
    Frames(60);
    const Trace expected = {{"inner", 45}, {"outer", 60}, {"done", 60}};
    EXPECT_EQ(trace, expected);
    EXPECT_EQ(o.transform().localPosition().y, 1);
}

TEST_F(TweenSequences, CompleteRunsTheCallbacksStillAheadOnceAndLandsEverythingAtTheEnd) {
    GameObject& o = Object();
    SequenceHandle seq = tweens.Sequence();
    seq.Append(tweens.LocalMoveX(o.transform(), 1, 0.5f))
        .AppendCallback(Note("half"))
        .Append(tweens.Scale(o.transform(), 3.0f, 0.5f))
        .AppendCallback(Note("end"))
        .OnComplete(Note("done"));
    Frames(10);
    // The callbacks run inside this call, so they are traced with frame 10 and not with the times
    // they were placed at. The 60 frames that follow must add nothing.
    seq.Complete();
    Frames(60);
    const Trace expected = {{"half", 10}, {"end", 10}, {"done", 10}};
    EXPECT_EQ(trace, expected);
    EXPECT_EQ(o.transform().localPosition().x, 1);
    EXPECT_EQ(o.transform().localScale(), Vec3(3, 3, 3));
}

TEST_F(TweenSequences, KillStopsTheWholeTimeLineAndItsTweens) {
    GameObject& o = Object();
    int killed = 0;
    // Both the child and the sequence count their OnKill, so a total of 2 means that the kill
    // reached down to the child.
    TweenHandle child =
        tweens.LocalMoveX(o.transform(), 1, 1.0f).SetEase(Ease::Linear).OnKill([&] { ++killed; });
    SequenceHandle seq = tweens.Sequence();
    seq.Append(child).AppendCallback(Note("never")).OnKill([&] { ++killed; });
    Frames(30);
    // Halfway through the move: x stays at 0.5, and the callback due on frame 60 is dropped.
    seq.Kill();
    Frames(60);
    EXPECT_TRUE(trace.empty());
    EXPECT_EQ(killed, 2);
    EXPECT_FALSE(child.IsActive());
    EXPECT_NEAR(o.transform().localPosition().x, 0.5f, 1e-5f);
}

TEST_F(TweenSequences, ControllingATweenInsideASequenceIsRefused) {
    testing_support::LogCapture log;
    GameObject& o = Object();
    TweenHandle child = tweens.LocalMoveX(o.transform(), 1, 1.0f);
    tweens.Sequence().Append(child);
    // The sequence owns the child's time, so a child killed or paused by itself would upset the
    // time line. Both calls are turned down with a warning and leave its state as it was.
    child.Kill();
    child.Pause();
    EXPECT_TRUE(child.IsActive());
    EXPECT_TRUE(child.IsPlaying());
    EXPECT_TRUE(log.Contains("inside a sequence", LogLevel::Warning));
}

TEST_F(TweenSequences, ASequenceCannotTakeStartedOrAlreadyPlacedTweens) {
    testing_support::LogCapture log;
    GameObject& o = Object();
    TweenHandle started = tweens.LocalMoveX(o.transform(), 1, 1.0f);
    // One frame is enough to make this tween count as started, which bars it from a sequence.
    Frames(1);
    SequenceHandle first = tweens.Sequence();
    TweenHandle placed = tweens.LocalMoveY(o.transform(), 1, 1.0f);
    // The first append is taken and the second refused: the duration stays 1.0 s where two
    // accepted tweens would give 2.0 s.
    first.Append(placed).Append(started);
    EXPECT_NEAR(first.Duration(), 1.0, 1e-6);
    // The tween already belongs to the first sequence, so a second one must not take it as well.
    tweens.Sequence().Append(placed).Append(first);
    EXPECT_TRUE(log.Contains("only tweens that have not started", LogLevel::Error));
    // This frame starts the first sequence, and that closes its time line: the append below is
    // logged as an error and leaves the duration at 1.0 s.
    Frames(1);
    first.Append(tweens.Scale(o.transform(), 2.0f, 1.0f));
    EXPECT_TRUE(log.Contains("once it has started", LogLevel::Error));
    EXPECT_NEAR(first.Duration(), 1.0, 1e-6);
}

} // namespace

/*
 * Runs coroutines on the engine's scheduler and checks on which frame each one goes on and when it
 * stops. A routine runs at once up to its first wait when a probe starts it, then moves on only as
 * the fixture runs frames. The probe owns it: destroying or deactivating the object, or stopping
 * its routines, ends it at a wait. Results come back through references to the test's locals,
 * often as a frame number to compare with the expected one.
 */
#include "support/EngineFixture.h"
#include "support/LogCapture.h"
#include "support/ParamName.h"

#include <stdexcept>
#include <vector>

using namespace engine;
using testing_support::EngineTest;
using testing_support::Probe;

namespace {

// A coroutine stores a reference parameter as a reference, so the vector must outlive the routine.
// The same holds for the helpers below.
Routine Record(std::vector<int>& trace) {
    trace.push_back(1);
    co_await NextFrame{};
    trace.push_back(2);
}

// The target is written only on resuming, so a caller that starts it at -1 can tell a wait that
// never ended.
Routine WaitScaled(double seconds, int64_t& resumedAt, const Time& time) {
    co_await WaitForSeconds(seconds);
    resumedAt = time.frameCount;
}

Routine WaitRealtime(double seconds, int64_t& resumedAt, const Time& time) {
    co_await WaitForSecondsRealtime(seconds);
    resumedAt = time.frameCount;
}

Routine Child(std::vector<std::string>& trace) {
    trace.push_back("child start");
    co_await NextFrame{};
    trace.push_back("child end");
}

Routine Parent(std::vector<std::string>& trace) {
    trace.push_back("parent start");
    co_await Child(trace);
    trace.push_back("parent end");
}

// The wait comes before each value, so value i is ready i frames after the start.
Producer<int> Count(int n) {
    for (int i = 1; i <= n; ++i) {
        co_await NextFrame{};
        co_yield i;
    }
}

Routine Consume(std::vector<int>& seen, const Time& time, std::vector<int64_t>& frames) {
    auto p = Count(3);
    // The loop ends when Next() hands back an empty result; a produced zero would not end it.
    while (auto v = co_await p.Next()) {
        seen.push_back(*v);
        frames.push_back(time.frameCount);
    }
}

} // namespace

class Routines : public EngineTest {};

TEST_F(Routines, StartRunsSynchronouslyToTheFirstWait) {
    std::vector<int> trace;
    Probe& p = MakeProbe();
    p.StartRoutine(Record(trace));
    EXPECT_EQ(trace, std::vector<int>{1});
    Frames(1);
    EXPECT_EQ(trace, (std::vector<int>{1, 2}));
}

// Each row: time scale, seconds waited, the frame the routine must resume on (1/60 s frames).
struct ScaledCase {
    const char* name;
    double scale;
    double seconds;
    int64_t scaledFrame;
    int64_t realtimeFrame;
};

// EngineTest already brings the gtest fixture base, so only the parameter interface is added.
// TestWithParam would bring in a second one.
class ScaledWaits : public EngineTest, public ::testing::WithParamInterface<ScaledCase> {};

TEST_P(ScaledWaits, SecondsFollowTheTimeScaleAndRealtimeDoesNot) {
    const ScaledCase c = GetParam();
    engine.time().timeScale = c.scale;
    int64_t scaled = -1, real = -1;
    Probe& p = MakeProbe();
    p.StartRoutine(WaitScaled(c.seconds, scaled, engine.time()));
    p.StartRoutine(WaitRealtime(c.seconds, real, engine.time()));
    // 200 frames are well past the longest expected wait of 60, so a result of -1 would mean that
    // the routine never resumed.
    Frames(200);
    EXPECT_EQ(scaled, c.scaledFrame);
    EXPECT_EQ(real, c.realtimeFrame);
}

// A scaled wait takes seconds * 60 / scale frames: 0.5 s takes 60 at half speed and 15 at double
// speed. The realtime column leaves the scale out, giving 30 for 0.5 s and 60 for 1 s.
INSTANTIATE_TEST_SUITE_P(TimeScale, ScaledWaits,
                         ::testing::Values(ScaledCase{"NormalSpeed", 1.0, 0.5, 30, 30},
                                           ScaledCase{"HalfSpeed", 0.5, 0.5, 60, 30},
                                           ScaledCase{"DoubleSpeed", 2.0, 0.5, 15, 30},
                                           ScaledCase{"DoubleSpeedLongerWait", 2.0, 1.0, 30, 60}),
                         testing_support::ByName{});

TEST_F(Routines, ZeroTimeScaleFreezesScaledWaitsOnly) {
    engine.time().timeScale = 0;
    int64_t scaled = -1, real = -1;
    Probe& p = MakeProbe();
    p.StartRoutine(WaitScaled(0.1, scaled, engine.time()));
    p.StartRoutine(WaitRealtime(0.1, real, engine.time()));
    // 0.1 s is 6 unscaled frames, so the realtime wait ends early in this run while the scaled one
    // makes no progress.
    Frames(30);
    EXPECT_EQ(scaled, -1);
    EXPECT_EQ(real, 6);
}

TEST_F(Routines, NestedRoutineRunsToItsEndBeforeTheParentGoesOn) {
    std::vector<std::string> trace;
    MakeProbe().StartRoutine(Parent(trace));
    EXPECT_EQ(trace, (std::vector<std::string>{"parent start", "child start"}));
    // One frame finishes the child and the parent too: the return from a nested routine costs no
    // extra frame.
    Frames(1);
    EXPECT_EQ(trace, (std::vector<std::string>{"parent start", "child start", "child end", "parent end"}));
}

TEST_F(Routines, ProducedValuesReachTheConsumerInOrderAcrossWaits) {
    std::vector<int> seen;
    std::vector<int64_t> frames;
    MakeProbe().StartRoutine(Consume(seen, engine.time(), frames));
    Frames(5);
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
    // Each value is seen on the frame that produced it, so handing it to the consumer adds no
    // delay.
    EXPECT_EQ(frames, (std::vector<int64_t>{1, 2, 3}));
}

TEST_F(Routines, ProducerStartedDirectlyWaitsAFramePerValue) {
    int64_t endFrame = -1;
    // The lambda captures nothing and takes its state as parameters. Captures live in the closure
    // object and not in the coroutine's frame, so they would dangle if the closure died before the
    // routine ended. The other lambda routines here do the same.
    auto body = [](int64_t& end, const Time& t) -> Producer<int> {
        co_yield 1; // a value, not a wait: one frame
        co_yield 2;
        end = t.frameCount;
    };
    MakeProbe().StartRoutine(body(endFrame, engine.time()));
    Frames(5);
    // The first value is yielded at the start, the second on frame 1, and the body goes on past it
    // on frame 2.
    EXPECT_EQ(endFrame, 2);
}

TEST_F(Routines, WaitUntilAndWhileFollowThePredicate) {
    bool flag = false;
    int untilDone = 0, whileDone = 0;
    auto until = [](bool& f, int& d) -> Routine {
        co_await WaitUntil([&] { return f; });
        ++d;
    };
    // The predicate is negated, so both routines wait for the same flag to turn true.
    auto whileR = [](bool& f, int& d) -> Routine {
        co_await WaitWhile([&] { return !f; });
        ++d;
    };
    Probe& p = MakeProbe();
    p.StartRoutine(until(flag, untilDone));
    p.StartRoutine(whileR(flag, whileDone));
    Frames(3);
    EXPECT_EQ(untilDone + whileDone, 0);
    flag = true;
    Frames(1);
    EXPECT_EQ(untilDone, 1);
    EXPECT_EQ(whileDone, 1);
    // A predicate that already holds does not cost a frame.
    int immediate = 0;
    p.StartRoutine(until(flag, immediate));
    EXPECT_EQ(immediate, 1);
}

TEST_F(Routines, DestroyingTheOwnerMidWaitStopsTheRoutineAndFreesItsFrame) {
    // The token is moved into the routine's own parameter, leaving the coroutine frame as its only
    // holder. The weak pointer can expire only once that frame is freed.
    auto token = std::make_shared<int>(0);
    std::weak_ptr<int> watch = token;
    int after = 0;
    auto body = [](std::shared_ptr<int> held, int& a) -> Routine {
        co_await WaitForSeconds(1.0);
        ++a;
        (void)held;
    };
    Probe& p = MakeProbe();
    p.StartRoutine(body(std::move(token), after));
    Frames(10);
    engine.world().Destroy(p.gameObject());
    // The wait was for 60 frames and 10 have passed, so 100 more would have let the routine finish
    // had it lived on.
    Frames(100);
    EXPECT_EQ(after, 0);
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(engine.scheduler().LiveCount(), 0u);
}

TEST_F(Routines, ARoutineThatDestroysItsOwnerRunsToItsNextWaitThenStops) {
    int steps = 0;
    Probe& p = MakeProbe();
    auto body = [](Probe& owner, int& s) -> Routine {
        co_await NextFrame{};
        owner.world().Destroy(owner.gameObject());
        ++s; // the owner dies at the end of the frame, not under us
        co_await NextFrame{};
        ++s;
    };
    // On frame 1 the routine asks for its owner's destruction and still counts one step. The owner
    // is gone when that frame ends, so the second wait never resumes.
    p.StartRoutine(body(p, steps));
    Frames(5);
    EXPECT_EQ(steps, 1);
}

TEST_F(Routines, StopAllRoutinesFromInsideOneStopsItAtItsNextWait) {
    int a = 0, b = 0;
    Probe& p = MakeProbe();
    auto other = [](int& n) -> Routine {
        for (;;) {
            co_await NextFrame{};
            ++n;
        }
    };
    auto stopper = [](Probe& owner, int& n) -> Routine {
        co_await NextFrame{};
        // The running routine is not cut off inside this call: it counts once more and ends at its
        // next wait.
        owner.StopAllRoutines();
        ++n;
        co_await NextFrame{};
        ++n;
    };
    p.StartRoutine(other(b));
    p.StartRoutine(stopper(p, a));
    Frames(5);
    EXPECT_EQ(a, 1);
    // The other routine may or may not have had its turn in the frame of the stop, so 0 and 1 are
    // both accepted.
    EXPECT_LE(b, 1);
    EXPECT_EQ(engine.scheduler().LiveCount(), 0u);
}

TEST_F(Routines, AnExceptionEndsOnlyThatRoutineAndIsLoggedWithItsOwner) {
    testing_support::LogCapture log;
    int survivor = 0;
    auto failing = []() -> Routine {
        co_await NextFrame{};
        throw std::runtime_error("broken level");
    };
    auto healthy = [](int& n) -> Routine {
        for (int i = 0; i < 3; ++i) {
            co_await NextFrame{};
            ++n;
        }
    };
    Probe& p = MakeProbe("Loader");
    // The name given here appears in the log after the owner, as in "Loader.Probe:load".
    p.StartRoutine(failing(), "load");
    p.StartRoutine(healthy(survivor));
    Frames(4);
    EXPECT_EQ(survivor, 3);
    EXPECT_TRUE(log.Contains("Loader.Probe:load failed: broken level", LogLevel::Error));
}

TEST_F(Routines, AChildsExceptionReachesTheAwaitingParent) {
    bool caught = false;
    auto child = []() -> Routine {
        co_await NextFrame{};
        throw std::runtime_error("bad");
    };
    // The child's closure is taken by value, so it lives in the parent's frame for as long as the
    // child is awaited.
    auto parent = [](auto makeChild, bool& c) -> Routine {
        try {
            // The child throws one frame later, yet the exception comes out of this expression as
            // it would from a plain call, so an ordinary try block catches it.
            co_await makeChild();
        } catch (const std::runtime_error&) {
            c = true;
        }
    };
    MakeProbe().StartRoutine(parent(child, caught));
    Frames(2);
    EXPECT_TRUE(caught);
}

TEST_F(Routines, DeactivatingTheObjectStopsItsRoutines) {
    int n = 0;
    auto body = [](int& c) -> Routine {
        for (;;) {
            co_await NextFrame{};
            ++c;
        }
    };
    Probe& p = MakeProbe();
    p.StartRoutine(body(n));
    Frames(2);
    p.gameObject().SetActive(false);
    Frames(3);
    // The two frames before the switch gave the count of 2, and the three after it add nothing.
    EXPECT_EQ(n, 2);
}

TEST_F(Routines, HandleReportsRunningAndCanStop) {
    auto body = []() -> Routine {
        for (;;)
            co_await NextFrame{};
    };
    RoutineHandle h = MakeProbe().StartRoutine(body());
    EXPECT_TRUE(h.IsRunning());
    // Stopping from outside takes effect at once; no frame has to run before the handle reports
    // it.
    h.Stop();
    EXPECT_FALSE(h.IsRunning());
}

/*
 * Drives the trusted clock and its task schedule frame by frame, with a scripted time query and a
 * monotonic clock that the tests move by hand. Frames alone pass no trusted time; Pass does, and
 * an answer takes effect only in the next frame that runs. Tasks scheduled before the time is
 * known wait for that frame, get OnStart in it and are called from the frame after. The last two
 * tests swap the scripted query for real queries to a UDP responder on loopback.
 */
#include "meta/TrueTime.h"
#include "engine/net/SntpPacket.h"
#include "meta/ClockTestKit.h"
#include "meta/ScheduledTask.h"
#include "support/LogCapture.h"
#include "support/SntpReplies.h"
#include "support/UdpResponder.h"

#include <gtest/gtest.h>

namespace {

using namespace clock_test;

// A task that counts its calls and asks to be called again as its test says.
class CountingTask : public ScheduledTask {
public:
    // The schedule refers to the task by address and the default action captures this, so a test
    // must keep the object in place while it is scheduled.
    explicit CountingTask(std::string id = {}, std::function<void(CountingTask&)> onCall = {})
        : ScheduledTask(std::move(id)), onCall_(std::move(onCall)) {}
    int starts = 0, calls = 0;
    std::optional<DateTime> startedAt;
    std::optional<NextCall> first;

    std::optional<NextCall> OnStart(DateTime now) override {
        ++starts;
        startedAt = now;
        // A test that sets first picks the time and action of the first call. Otherwise the call
        // is due at once, which means the next frame.
        if (first) return first;
        return NextCall([this] { Call(); }, now);
    }
    void Call() {
        // Counted before the hook runs, so a hook that unschedules or reschedules the task still
        // leaves this call in the total.
        ++calls;
        if (onCall_) onCall_(*this);
    }

private:
    std::function<void(CountingTask&)> onCall_;
};

using TrueTimeClock = ClockTest;

TEST_F(TrueTimeClock, IsUnknownUntilAServerAnswersAndRefusesTheTimeLoggingOnce) {
    testing_support::LogCapture log;
    StartClock();
    Frames(30);
    EXPECT_FALSE(TrueTime::IsKnown());
    EXPECT_FALSE(TrueTime::Now());
    EXPECT_FALSE(TrueTime::NowLocal());
    DateTime out;
    EXPECT_FALSE(TrueTime::TryNow(out));
    // A second refusal through the same path, after Now and NowLocal have also been refused. All
    // of them together may log the message once.
    EXPECT_FALSE(TrueTime::TryNow(out));
    int said = 0;
    for (const auto& line : log.Lines())
        said += line.text == "Current time is unknow. NTP servers are not avaliable." ? 1 : 0;
    EXPECT_EQ(said, 1);
}

TEST_F(TrueTimeClock, TakesTheAnswerAndRaisesOnGetTimeOnce) {
    StartClock();
    std::vector<DateTime> heard;
    TrueTime::onGetTime.AddListener([&](DateTime t) { heard.push_back(t); });
    Frames(2);
    Answer(kServerTime);
    Frames(3);
    ASSERT_TRUE(TrueTime::IsKnown());
    // Comparing the whole vector checks the value and the count together: nothing from the two
    // frames before the answer, and no repeat in the three after it.
    EXPECT_EQ(heard, std::vector<DateTime>{kServerTime});
    // The two reads can be compared exactly because the clock stands still between calls to Pass.
    EXPECT_EQ(*TrueTime::NowLocal() - Now(), TrueTime::timeZone());
}

// Frame times drift and stop while paused; the trusted time follows the monotonic clock from the
// moment the answer came in.
TEST_F(TrueTimeClock, AdvancesOnTheMonotonicClockFromTheMomentOfTheAnswer) {
    StartClock();
    Answer(kServerTime);
    Pass(250ms); // the answer waited a quarter of a second for the frame that takes it
    Frames(1);
    EXPECT_EQ(Now(), kServerTime + 250ms);
    // With the time scale at 0 the scaled game time stops, so whatever the trusted time gains in
    // the loop comes from Pass: 250 ms + 4 x 2 s = 8250 ms.
    engine.time().timeScale = 0;
    for (int i = 0; i < 4; ++i) {
        Pass(2s);
        Frames(1);
    }
    EXPECT_EQ(Now(), kServerTime + 8250ms) << "four frames of 1/60 s each saw 8 s pass";
    Frames(600);
    EXPECT_EQ(Now(), kServerTime + 8250ms) << "ten seconds of frames, no time passed";
}

TEST_F(TrueTimeClock, AsksAgainTwentySecondsAfterAFailure) {
    StartClock();
    EXPECT_EQ(script->made, 1);
    script->state = engine::TimeQuery::State::Failed;
    Frames(1);
    script->state = engine::TimeQuery::State::Running; // the next query has not answered yet
    engine.time().timeScale = 0;                       // the wait is in real time
    // At 60 frames a second this is 1140 frames or 19 s, one second short of the retry. The 62
    // below bring it to 1202, two past the 1200 that make 20 s, which leaves room for rounding in
    // the summed frame times.
    Frames(60 * 19);
    EXPECT_EQ(script->made, 1);
    Frames(62);
    EXPECT_EQ(script->made, 2);
    EXPECT_FALSE(TrueTime::IsKnown());
    Answer(kServerTime);
    Frames(1);
    EXPECT_TRUE(TrueTime::IsKnown());
}

TEST_F(TrueTimeClock, WithNoServerItStaysUnknownAndAsksNobody) {
    TrueTime::ntpServers.clear();
    StartClock();
    // 25 s of frames, longer than the 20 s retry delay, so a retry would show up in made as well
    // as a first query.
    Frames(60 * 25);
    EXPECT_EQ(script->made, 0);
    EXPECT_FALSE(TrueTime::IsKnown());
}

TEST_F(TrueTimeClock, ATaskScheduledBeforeTheTimeStartsInTheFrameOfTheAnswer) {
    StartClock();
    CountingTask task;
    TrueTime::Schedule(task);
    Frames(5);
    EXPECT_EQ(task.starts, 0);
    EXPECT_TRUE(TrueTime::IsWaiting(task));
    Answer(kServerTime);
    Frames(1);
    EXPECT_EQ(task.starts, 1);
    EXPECT_EQ(task.startedAt, kServerTime);
    EXPECT_EQ(task.calls, 0) << "tasks are called from the next frame on";
    Frames(1);
    EXPECT_EQ(task.calls, 1);
}

// An id names one slot. A later task with the same id takes the place of the earlier one, both
// while waiting for the time and once scheduled.
TEST_F(TrueTimeClock, OnlyTheLatestTaskOfAnIdRunsWaitingOrScheduled) {
    StartClock();
    CountingTask early("Life"), late("Life"), other("Spin");
    TrueTime::Schedule(early);
    TrueTime::Schedule(late);
    TrueTime::Schedule(other);
    Answer(kServerTime);
    Frames(2);
    EXPECT_EQ(early.starts, 0);
    EXPECT_EQ(late.starts, 1);
    EXPECT_EQ(other.starts, 1);
    CountingTask latest("Life");
    TrueTime::Schedule(latest);
    // The replacement joins at the end instead of taking over the old position: late stood before
    // other, yet latest comes after it.
    EXPECT_EQ(TrueTime::tasks(), (std::vector<ScheduledTask*>{&other, &latest}));
}

TEST_F(TrueTimeClock, ACallDueInThePastRunsOnTheNextFrameAndAgainUntilReplaced) {
    KnownClock();
    CountingTask task;
    task.first.emplace([&task] { task.Call(); }, kServerTime - 24h);
    TrueTime::Schedule(task);
    Frames(1);
    EXPECT_EQ(task.calls, 1);
    Frames(2);
    EXPECT_EQ(task.calls, 3) << "an action that sets no new call runs every frame";
}

TEST_F(TrueTimeClock, ACallWaitsForItsTime) {
    KnownClock();
    // The delay given to SetNextCall counts from the moment of the call. The first call runs at
    // 2.5 s, so the next is due at 2.5 + 10 = 12.5 s.
    CountingTask task("", [](CountingTask& t) { t.SetNextCall([&t] { t.Call(); }, 10.0); });
    task.first.emplace([&task] { task.Call(); }, 2.5);
    TrueTime::Schedule(task);
    EXPECT_EQ(task.nextCall->time, kServerTime + 2500ms);
    // One millisecond short of the due time, and the later 1 ms lands exactly on it, so a call is
    // due when the time equals its own, not only after it.
    Pass(2499ms);
    Frames(1);
    EXPECT_EQ(task.calls, 0);
    Pass(1ms);
    Frames(1);
    EXPECT_EQ(task.calls, 1);
    EXPECT_EQ(task.nextCall->time, kServerTime + 12500ms);
}

TEST_F(TrueTimeClock, UnschedulingInsideItsOwnActionTakesEffectOnTheFollowingFrame) {
    KnownClock();
    CountingTask other;
    CountingTask task("", [&](CountingTask& t) { TrueTime::Unschedule(t); });
    TrueTime::Schedule(task);
    // Scheduled after the task that removes itself, so its call in the same frame shows that the
    // removal did not disturb the walk over the list.
    TrueTime::Schedule(other);
    Frames(1);
    EXPECT_EQ(task.calls, 1);
    EXPECT_TRUE(TrueTime::IsScheduled(task)) << "still listed in the frame it asked";
    EXPECT_EQ(other.calls, 1) << "the rest of the list still ran";
    Frames(3);
    EXPECT_EQ(task.calls, 1);
    EXPECT_FALSE(TrueTime::IsScheduled(task));
    EXPECT_EQ(other.calls, 4);
}

TEST_F(TrueTimeClock, ATaskWithNoNextCallLeavesTheSchedule) {
    KnownClock();
    // The action clears nextCall from inside the call it belongs to. A task left without one is
    // dropped from the schedule, with no need for Unschedule.
    CountingTask task("", [](CountingTask& t) { t.nextCall.reset(); });
    TrueTime::Schedule(task);
    Frames(3);
    EXPECT_EQ(task.calls, 1);
    EXPECT_FALSE(TrueTime::IsScheduled(task));
}

TEST_F(TrueTimeClock, ATaskThatDiesLeavesNothingBehind) {
    KnownClock();
    auto task = std::make_unique<CountingTask>();
    TrueTime::Schedule(*task);
    auto waiting = std::make_unique<CountingTask>();
    TrueTime::Unschedule(*task);
    // The task dies after Unschedule but before a frame has carried the removal out, so its
    // destructor has to clear both lists.
    task.reset();
    waiting.reset();
    EXPECT_TRUE(TrueTime::tasks().empty());
    EXPECT_TRUE(TrueTime::unscheduledTasks().empty());
    // A pointer left in either list would be used here, after the task is gone.
    Frames(2);
}

TEST_F(TrueTimeClock, QuittingWhileAServerKeepsSilentDoesNotWaitForItsTimeOut) {
    TrueTime::makeQuery = {};
    testing_support::UdpResponder silent(
        [](std::span<const uint8_t>) { return std::vector<testing_support::Bytes>{}; });
    TrueTime::ntpServers = {"127.0.0.1:" + std::to_string(silent.port())};
    // Far above the 30 s limit checked at the end, so a Quit that sat out the timeout would fail
    // the test.
    TrueTime::timeout = 60s;
    StartClock();
    const auto start = std::chrono::steady_clock::now();
    // Quit is only a fair trial once a query is in flight, so frames run until the responder has
    // seen a request, for at most 10 s.
    while (silent.requests() == 0 && std::chrono::steady_clock::now() - start < 10s)
        Frames(1);
    engine.Quit();
    // The timeout is shared by the whole class and would otherwise stay at 60 s for later tests.
    TrueTime::timeout = engine::NetworkTimeQuery::kDefaultTimeout;
    EXPECT_LT(std::chrono::steady_clock::now() - start, 30s);
}

TEST_F(TrueTimeClock, LearnsTheTimeFromARealServerOnLoopback) {
    TrueTime::makeQuery = {};
    // Drops the hand-moved clock as well, so real time passes here and the result is checked as a
    // range, not as an exact value.
    TrueTime::monotonicClock = {};
    testing_support::UdpResponder server([](std::span<const uint8_t> request) {
        return std::vector<testing_support::Bytes>{
            testing_support::ReplyTo(request, {.seconds = 0xEB000000u})};
    });
    TrueTime::ntpServers = {"127.0.0.1:" + std::to_string(server.port())};
    StartClock();
    const auto start = std::chrono::steady_clock::now();
    while (!TrueTime::IsKnown() && std::chrono::steady_clock::now() - start < 10s)
        Frames(1);
    ASSERT_TRUE(TrueTime::IsKnown());
    const DateTime told = engine::SntpTimestampToDateTime(0xEB000000u, 0);
    EXPECT_GE(Now(), told);
    EXPECT_LT(Now() - told, 10s);
}

} // namespace

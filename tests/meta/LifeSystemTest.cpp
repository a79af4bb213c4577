/*
 * Checks how lives refill, burn and become unlimited against a clock the test controls. A test
 * gives the current user some lives, lets the clock learn the server's time, moves time with Pass
 * and then runs frames, because the refill happens in a scheduled task and moving time alone
 * changes nothing. The clock, the current user and the profile settings are static, and ClockTest
 * sets them up and clears them around each test.
 */
#include "meta/ClockTestKit.h"
#include "support/ParamName.h"

#include <gtest/gtest.h>

namespace {

using namespace clock_test;

// Has to match the refilling_time of 30 that ClockTest sets.
constexpr auto kCooldown = 30min;

class LifeSystem : public ClockTest {
protected:
    // A user with these lives and slots whose next life is due `dueIn` from the server's time, with
    // the clock known; the refill runs from the next frame on.
    CurrentUser& Away(int lives, int slots, engine::TimeSpan dueIn) {
        CurrentUser& user = UserWith(lives, slots);
        // Set before the clock is known: a user short of lives with no time set would be given
        // one, a full cooldown ahead, in the first frame.
        user.lifeSystem->nextLifeTime = kServerTime + dueIn;
        KnownClock();
        return user;
    }
};

TEST_F(LifeSystem, OneUpdateAddsEveryLifeThatFellDue) {
    // Due 75 minutes ago, so lives fell due 75, 45 and 15 minutes ago: 1 + 3 = 4, with the next
    // one 15 minutes ahead.
    Away(1, 5, -(kCooldown * 5) / 2);
    Frames(1);
    EXPECT_EQ(LifeCount(), 4);
    EXPECT_EQ(Lives().nextLifeTime, Now() + kCooldown / 2);
    EXPECT_EQ(Lives().nextCall->time, *Lives().nextLifeTime);
}

TEST_F(LifeSystem, DaysAwayFillTheSlotsAndNoMore) {
    // Ten days are worth 480 cooldowns, far more than the five slots can take.
    Away(0, 5, -24h * 10);
    Frames(1);
    EXPECT_EQ(LifeCount(), 5);
    EXPECT_TRUE(Lives().IsFull());
    EXPECT_EQ(Lives().GetTimer(), "...");
    // Saved at once: a quit right after must not lose them.
    EXPECT_EQ(UserUtils::Parse(engine.prefs().GetString(UserUtils::userSaveKey))->Get(ItemID::life), 5);
}

TEST_F(LifeSystem, ALifeComesBackEachCooldownWhileThePlayerWaits) {
    Away(3, 5, 1min);
    Frames(1);
    EXPECT_EQ(LifeCount(), 3);
    Pass(1min);
    Frames(1);
    EXPECT_EQ(LifeCount(), 3) << "due at that instant, not yet past";
    Pass(1ms);
    Frames(1);
    EXPECT_EQ(LifeCount(), 4);
    // The next life is due a cooldown after the last due time, at 31 minutes, and not after the
    // update that granted it. The clock now stands 1 ms past that, just enough.
    Pass(kCooldown);
    Frames(1);
    EXPECT_EQ(LifeCount(), 5);
    EXPECT_TRUE(Lives().IsFull());
}

TEST_F(LifeSystem, StartingShortOfLivesWithNoTimeSetsTheNextLifeAndSaves) {
    UserWith(2, 5);
    KnownClock();
    EXPECT_EQ(Lives().nextLifeTime, kServerTime + kCooldown);
    EXPECT_NE(engine.prefs().GetString(UserUtils::userSaveKey).find("<life time=\""), std::string::npos);
}

TEST_F(LifeSystem, RefillTimeBelowAMinuteCountsAsAMinute) {
    // Needs no restoring, as SetUp writes 30 again before the next test.
    ProfileAssistant::refilling_time = 0;
    UserWith(2, 5);
    KnownClock();
    EXPECT_EQ(Lives().cooldownTime, engine::TimeSpan(1min));
    EXPECT_EQ(Lives().nextLifeTime, kServerTime + 1min);
}

struct TimerCase {
    const char* name;
    int lives;
    std::optional<engine::TimeSpan> nextIn;      // from now; none: no next life
    std::optional<engine::TimeSpan> unlimitedIn; // from now
    const char* timer;
    float progression;
};

class LifeTimer : public LifeSystem, public ::testing::WithParamInterface<TimerCase> {};

TEST_P(LifeTimer, ShowsWhatTheLivesWaitFor) {
    const TimerCase& c = GetParam();
    UserWith(c.lives, 5);
    KnownClock();
    // Both times are set after the last frame, so the timer reads them before the refill task can
    // change them.
    Lives().nextLifeTime = c.nextIn ? std::optional(Now() + *c.nextIn) : std::nullopt;
    Lives().unlimitedLivesEnd = c.unlimitedIn ? std::optional(Now() + *c.unlimitedIn) : std::nullopt;
    EXPECT_EQ(Lives().GetTimer(), c.timer);
    EXPECT_FLOAT_EQ(Lives().GetLifeProgression(), c.progression);
}

// Progression is the part of the cooldown already gone: with 12:34 of 30 minutes left it is about
// 0.58. A life already due shows a full cooldown with progression 1, and the hours of unlimited
// lives run past 24 instead of turning into days.
INSTANTIATE_TEST_SUITE_P(States, LifeTimer,
                         ::testing::Values(TimerCase{"Full", 5, std::nullopt, std::nullopt, "...", 1.0f},
                                           TimerCase{"Counting", 3, 12min + 34s, std::nullopt, "00:12:34",
                                                     1.0f - (12 + 34 / 60.0f) / 30},
                                           TimerCase{"Halfway", 3, 15min, std::nullopt, "00:15:00", 0.5f},
                                           TimerCase{"DueAlready", 3, -1s, std::nullopt, "00:30:00", 1.0f},
                                           TimerCase{"Unlimited", 5, std::nullopt, 25h + 1min + 2s,
                                                     "25:01:02", 1.0f}),
                         testing_support::ByName{});

TEST_F(LifeSystem, WhileTheClockIsUnknownNothingRefillsAndNoGrantIsMade) {
    CurrentUser& user = UserWith(1, 5);
    // Long overdue, so a refill that ran without a known time would show in the life count.
    user.lifeSystem->nextLifeTime = kServerTime - 24h;
    StartClock();
    Frames(60);
    EXPECT_EQ(LifeCount(), 1);
    EXPECT_EQ(Lives().GetTimer(), "...");
    EXPECT_EQ(Lives().GetLifeProgression(), 0.0f);
    EXPECT_FALSE(Lives().Refuel());
    EXPECT_FALSE(Lives().SetUnlimitedLives(24));
    EXPECT_EQ(LifeCount(), 1);
    EXPECT_FALSE(Lives().unlimitedLivesEnd);
    Lives().BurnLife();
    EXPECT_EQ(LifeCount(), 0) << "burning needs no clock";
}

TEST_F(LifeSystem, BurningNeverGoesBelowZeroAndStartsTheRefillOfFullLives) {
    UserWith(1, 1);
    KnownClock();
    Lives().BurnLife();
    Lives().BurnLife();
    EXPECT_EQ(LifeCount(), 0);
    // Nothing was counting while the slots were full. The task looks again after a second, and the
    // cooldown starts from that look, not from the burn.
    Pass(1s);
    Frames(1);
    EXPECT_EQ(Lives().nextLifeTime, Now() + kCooldown);
}

TEST_F(LifeSystem, UnlimitedLivesKeepEveryLifeUntilTheirEndThenRefillingGoesOn) {
    UserWith(2, 5);
    KnownClock();
    ASSERT_TRUE(Lives().SetUnlimitedLives(1));
    EXPECT_EQ(LifeCount(), 5) << "unlimited lives come with a refill";
    Lives().BurnLife();
    EXPECT_EQ(LifeCount(), 5);
    EXPECT_TRUE(Lives().HasLife());
    EXPECT_NEAR(Lives().GetUnlimitedHours(), 1.0, 1e-9);
    // Lands exactly on the end, which already counts as over, unlike a life that must be past its
    // due time.
    Pass(1h);
    Frames(2);
    EXPECT_FALSE(Lives().unlimitedLivesEnd);
    Lives().BurnLife();
    EXPECT_EQ(LifeCount(), 4);
}

TEST_F(LifeSystem, TheLivesNotificationIsDueWhenTheLastSlotFills) {
    UserWith(2, 5);
    KnownClock();
    ASSERT_TRUE(notifications->scheduled.contains("Lives"));
    // A reference into the recorded map; the refill below cancels the entry, so n must not be read
    // after it.
    const LocalNotification& n = notifications->scheduled.at("Lives");
    // Three slots are empty, and they fill after 30, 60 and 90 minutes.
    EXPECT_EQ(n.fireAt, kServerTime + kCooldown * 3);
    EXPECT_EQ(n.title, "notifications/lives-title");
    EXPECT_EQ(n.text, "notifications/lives-message");
    ASSERT_TRUE(Lives().Refuel());
    EXPECT_FALSE(notifications->scheduled.contains("Lives")) << "full: nothing to tell";
    Lives().BurnLife();
    Pass(1s); // with full lives the refill looks again every second
    Frames(1);
    ASSERT_TRUE(notifications->scheduled.contains("Lives"));
    EXPECT_EQ(notifications->scheduled.at("Lives").fireAt, Now() + kCooldown);
    ASSERT_TRUE(Lives().SetUnlimitedLives(1));
    EXPECT_FALSE(notifications->scheduled.contains("Lives"));
}

TEST_F(LifeSystem, ReplacingTheUserTakesItsTasksOutOfTheScheduleAtOnce) {
    CurrentUser& old = UserWith(1, 5);
    KnownClock();
    // Used after the replacement, so this relies on the replaced user staying alive until a later
    // SetMain.
    ScheduledTask* oldLives = old.lifeSystem.get();
    ASSERT_TRUE(TrueTime::IsScheduled(*oldLives));
    CurrentUser& fresh = UserWith(2, 5);
    EXPECT_FALSE(TrueTime::IsScheduled(*oldLives));
    EXPECT_TRUE(TrueTime::IsScheduled(*fresh.lifeSystem));
    CurrentUser::SetMain(nullptr);
    CurrentUser::SetMain(nullptr); // the old user is gone now
    EXPECT_TRUE(TrueTime::tasks().empty());
    // Frames after the users are gone show that the clock no longer calls their tasks.
    Frames(3);
}

TEST_F(LifeSystem, UnlimitedLivesLastAcrossARestart) {
    UserWith(3, 5);
    KnownClock();
    ASSERT_TRUE(Lives().SetUnlimitedLives(24));
    const DateTime end = *Lives().unlimitedLivesEnd;
    // The next start: the same store, a new clock that learns the time two hours later.
    CurrentUser::SetMain(nullptr);
    TrueTime::ResetState();
    engine.world().Destroy(*engine.world().Find("TrueTime"));
    Frames(1);
    CurrentUser::SetMain(UserUtils::ReadProfileFromDevice());
    EXPECT_EQ(Lives().unlimitedLivesEnd, end);
    // The script still holds the first answer, so it is put back to running until the new time is
    // given.
    script->state = engine::TimeQuery::State::Running;
    StartClock();
    Answer(kServerTime + 2h);
    // One frame to take over the answer, and one more for the tasks to run on it.
    Frames(2);
    Lives().BurnLife();
    EXPECT_EQ(LifeCount(), 5);
    // Two of the 24 hours passed between the two starts.
    EXPECT_NEAR(Lives().GetUnlimitedHours(), 22.0, 1e-6);
}

} // namespace

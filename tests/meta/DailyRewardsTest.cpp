/*
 * Checks the rewards that depend on the local calendar day: the daily ration, the sign-in ladder
 * and the rewards for time played online, along with the short form of amounts. The local time and
 * the seconds of this run are passed in, so no clock is needed and a test can step over midnight
 * freely. What was claimed is kept in the secure store as integers, with days written as year,
 * month and day digits. Table tests write those keys and read one snapshot; the others make
 * several claims in a row, each seeing what the one before it stored.
 */
#include "meta/DailyRewards.h"
#include "app/cash/CounterText.h"
#include "meta/LocalDay.h"
#include "meta/TimedRewardHelper.h"
#include "support/EngineFixture.h"
#include "support/ParamName.h"

#include <gtest/gtest.h>

namespace {

using namespace Quorvin;
using engine::DateTime;

// Local date-times of March 2026 by day and time of day.
DateTime MarchAt(int day, int hour, int minute = 0, int second = 0) {
    // The tick count is noon of 1 March, and an hour is 36'000'000'000 ticks of 100 ns, so taking
    // off twelve hours leaves midnight.
    const DateTime march1 = *DateTime::FromTicks(639'079'632'000'000'000 - 12 * 36'000'000'000LL);
    // Days past 31 run on into April: day 32 at hour 0 is 1 April, 00:00.
    return march1 + std::chrono::days(day - 1) + std::chrono::hours(hour) + std::chrono::minutes(minute) +
           std::chrono::seconds(second);
}

int MarchDay(int day) {
    // Plain addition, right only for days 1 to 31: day 32 would give 20260332 and not 20260401.
    return 20260300 + day;
}

class DailyRewardsTest : public testing_support::EngineTest {
protected:
    // Bound while the fixture is built, which works because the base class with the engine is
    // constructed first.
    engine::PrefStore& secure = engine.securePrefs();
};

struct ShortenCase {
    const char* name;
    int64_t amount;
    const char* expected;
};
void PrintTo(const ShortenCase& c, std::ostream* os) {
    *os << c.name;
}
class ShortenAmount : public testing::TestWithParam<ShortenCase> {};
TEST_P(ShortenAmount, Writes) {
    EXPECT_EQ(shortenCurrencyAmount(GetParam().amount, "#,##0.##"), GetParam().expected);
}
// Amounts from 1000 up are divided by their unit, so 2'750'000 / 1'000'000 gives 2.75M. A negative
// amount is never shortened, whatever its size, and only gets the thousands separator.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShortenAmount,
    testing::Values(ShortenCase{"Below1000Whole", 999, "999"}, ShortenCase{"Exactly1000", 1000, "1K"},
                    ShortenCase{"Thousands", 1500, "1.5K"}, ShortenCase{"Millions", 2'750'000, "2.75M"},
                    ShortenCase{"Billions", 3'000'000'000, "3B"}, ShortenCase{"Small", 350, "350"},
                    ShortenCase{"NegativeStaysWhole", -12345, "-12,345"}),
    testing_support::ByName{});

// The day number changes at midnight itself, whereas the ration below still counts that instant as
// the day before.
TEST(LocalDayNumber, IsYearMonthDayOfTheLocalDate) {
    EXPECT_EQ(DayNumberOf(MarchAt(1, 0)), 20260301);
    EXPECT_EQ(DayNumberOf(MarchAt(1, 23, 59, 59)), 20260301);
    EXPECT_EQ(DayNumberOf(MarchAt(31, 12)), 20260331);
    EXPECT_EQ(DayNumberOf(MarchAt(32, 0)), 20260401);
}

// The ration of the daily reward: what the stamp says against the local now.
struct RationCase {
    const char* name;
    int32_t stamp;
    int32_t remaining;
    DateTime now;
    int32_t available;
};
void PrintTo(const RationCase& c, std::ostream* os) {
    *os << c.name;
}
class DailyRation : public DailyRewardsTest, public testing::WithParamInterface<RationCase> {};
TEST_P(DailyRation, CountsWhatIsLeftThisPeriod) {
    const RationCase& c = GetParam();
    secure.SetInt("tr_last_claim_timestamp_DailyReward", c.stamp);
    secure.SetInt("tr_remaining_reward_count_DailyReward", c.remaining);
    const RewardSnapshot s = TimedRewardHelper::getRewardSnapshot(secure, TimedRewardId::DailyReward, c.now);
    EXPECT_EQ(s.rewardCount, c.available);
    // The time to wait is given only when nothing is left to claim.
    EXPECT_EQ(s.secondsLeft.has_value(), c.available < 1);
}
// The limit is one a day. A stamp from an earlier period makes the stored count irrelevant, so
// yesterday's 0 becomes 1. Within today's period the stored count holds, clamped to the range 0 to
// 1: 9 reads as 1 and -3 as 0. A stamp later than now gives nothing even with 1 stored, so turning
// the clock back earns no reward.
INSTANTIATE_TEST_SUITE_P(
    Cases, DailyRation,
    testing::Values(RationCase{"NeverClaimed", 0, 0, MarchAt(5, 10), 1},
                    RationCase{"ClaimedYesterday", MarchDay(4), 0, MarchAt(5, 10), 1},
                    RationCase{"ClaimedToday", MarchDay(5), 0, MarchAt(5, 10), 0},
                    RationCase{"StoredCountAboveTheLimitIsClamped", MarchDay(5), 9, MarchAt(5, 10), 1},
                    RationCase{"NegativeStoredCountIsNothing", MarchDay(5), -3, MarchAt(5, 10), 0},
                    // Exactly midnight still belongs to the day before.
                    RationCase{"MidnightIsStillYesterdaysPeriod", MarchDay(4), 0, MarchAt(5, 0), 0},
                    RationCase{"OneSecondPastMidnightIsANewPeriod", MarchDay(4), 0, MarchAt(5, 0, 0, 1), 1},
                    RationCase{"ClockSetBackBeforeTheStampHasNothing", MarchDay(9), 1, MarchAt(5, 10), 0}),
    testing_support::ByName{});

TEST_F(DailyRewardsTest, SecondsLeftRunToTheNextMidnight) {
    secure.SetInt("tr_last_claim_timestamp_DailyReward", MarchDay(5));
    const RewardSnapshot s =
        TimedRewardHelper::getRewardSnapshot(secure, TimedRewardId::DailyReward, MarchAt(5, 23, 0));
    // From 23:00 to midnight is one hour, 3600 seconds.
    EXPECT_EQ(s.secondsLeft, 3600);
}

TEST_F(DailyRewardsTest, SignInIsOncePerCalendarDayAndDoubleTapsTakeNothing) {
    // sign returns the zero-based step of the ladder just taken, or nothing when refused, while
    // signedDays counts the steps: step 0 leaves a count of 1.
    EXPECT_EQ(DailyRewards::sign(secure, MarchAt(1, 9)), 0);
    EXPECT_EQ(DailyRewards::sign(secure, MarchAt(1, 9)), std::nullopt) << "a double tap";
    EXPECT_EQ(DailyRewards::sign(secure, MarchAt(1, 23, 59)), std::nullopt);
    EXPECT_EQ(DailyRewards::signedDays(secure), 1);
    EXPECT_EQ(DailyRewards::sign(secure, MarchAt(2, 0, 0, 1)), 1) << "the next day, just after midnight";
    // A restart in the middle of a day reads the same store.
    engine::PrefStore& again = engine.securePrefs();
    EXPECT_FALSE(DailyRewards::canSign(again, MarchAt(2, 15)));
}

TEST_F(DailyRewardsTest, SevenSignInsCompleteTheLadderForGood) {
    for (int d = 1; d <= 7; ++d)
        ASSERT_EQ(DailyRewards::sign(secure, MarchAt(d, 12)), d - 1);
    // Each of these is a new calendar day, so the refusal comes from the finished ladder and not
    // from the once-a-day rule.
    for (int d = 8; d <= 12; ++d)
        EXPECT_EQ(DailyRewards::sign(secure, MarchAt(d, 12)), std::nullopt) << "day " << d;
    EXPECT_EQ(DailyRewards::signedDays(secure), 7);
    // A count beyond the ladder is read as 7, so it cannot point past the last step.
    secure.SetInt("signed_day", 40); // a store written by someone else
    EXPECT_EQ(DailyRewards::signedDays(secure), 7);
    EXPECT_FALSE(DailyRewards::canSign(secure, MarchAt(20, 12)));
}

TEST_F(DailyRewardsTest, ASkippedDayDoesNotRestartTheLadder) {
    DailyRewards::sign(secure, MarchAt(1, 12));
    // The ladder counts sign-ins, not days: with 2 and 3 March missed, the second sign-in still
    // takes step 1.
    EXPECT_EQ(DailyRewards::sign(secure, MarchAt(4, 12)), 1);
}

// The online rewards' state for a stored day and this run's play.
struct OnlineCase {
    // The four stored integers come first, then the local time and the seconds of this run, then
    // the expected state. An empty next means no reward is left today, and timeLeft falls below
    // zero once the next reward has been earned but not taken.
    const char* name;
    int32_t lastOnline, onlineTime, claimDate, claimedIndex;
    DateTime now;
    double run;
    int64_t played;
    std::optional<int32_t> next;
    int64_t timeLeft;
    std::array<bool, 4> claimed;
};
void PrintTo(const OnlineCase& c, std::ostream* os) {
    *os << c.name;
}
class OnlineRewards : public DailyRewardsTest, public testing::WithParamInterface<OnlineCase> {};
TEST_P(OnlineRewards, ReadsTodaysPlayAndClaims) {
    const OnlineCase& c = GetParam();
    secure.SetInt("or_last_online_date", c.lastOnline);
    secure.SetInt("or_online_time", c.onlineTime);
    secure.SetInt("or_claim_date", c.claimDate);
    secure.SetInt("or_claimed_index", c.claimedIndex);
    const DailyRewards::Online o = DailyRewards::online(secure, c.now, c.run);
    EXPECT_EQ(o.played, c.played);
    EXPECT_EQ(o.next, c.next);
    // With no next reward there is nothing to wait for, so timeLeft is not checked.
    if (c.next) {
        EXPECT_EQ(o.timeLeft, c.timeLeft);
    }
    EXPECT_EQ(o.claimed, c.claimed);
    EXPECT_EQ(o.allTaken, !c.next);
}
// Play is the stored seconds of today plus this run: 500 + 100 = 600, and with the first reward
// due at 300 the time left is -300. The claimed index is the last reward taken and counts only if
// the claim date is today, which is why index 0 with date 0 means none taken. The second reward is
// due at 600, hence -100 after 700 seconds. A last play dated after now gives zero play, and a
// claim date after now shows every reward as taken.
INSTANTIATE_TEST_SUITE_P(
    Cases, OnlineRewards,
    testing::Values(
        OnlineCase{"FreshInstall", 0, 0, 0, 0, MarchAt(1, 12), 60, 60, 0, 240, {}},
        OnlineCase{
            "StoredPlayOfTodayAddsThisRun", MarchDay(1), 500, 0, 0, MarchAt(1, 12), 100, 600, 0, -300, {}},
        OnlineCase{"StoredPlayOfYesterdayCountsNothing",
                   MarchDay(1),
                   5000,
                   0,
                   0,
                   MarchAt(2, 12),
                   100,
                   100,
                   0,
                   200,
                   {}},
        // Playing from 23:50 to 00:03: only the 180 seconds since midnight count for the new day.
        OnlineCase{"ARunOverMidnightCountsFromMidnight",
                   MarchDay(1),
                   600,
                   MarchDay(1),
                   3,
                   MarchAt(2, 0, 3),
                   780,
                   180,
                   0,
                   120,
                   {}},
        OnlineCase{"ClockSetBackBeforeTheLastPlayCountsZero",
                   MarchDay(9),
                   900,
                   0,
                   0,
                   MarchAt(5, 12),
                   100,
                   0,
                   0,
                   300,
                   {}},
        OnlineCase{"SecondRewardNext",
                   MarchDay(1),
                   700,
                   MarchDay(1),
                   0,
                   MarchAt(1, 12),
                   0,
                   700,
                   1,
                   -100,
                   {true, false, false, false}},
        OnlineCase{"AllFourTaken",
                   MarchDay(1),
                   1300,
                   MarchDay(1),
                   3,
                   MarchAt(1, 12),
                   0,
                   1300,
                   std::nullopt,
                   0,
                   {true, true, true, true}},
        OnlineCase{"ClaimDayInTheFutureShowsAllTaken",
                   MarchDay(1),
                   0,
                   MarchDay(6),
                   0,
                   MarchAt(1, 12),
                   0,
                   0,
                   std::nullopt,
                   0,
                   {true, true, true, true}}),
    testing_support::ByName{});

TEST_F(DailyRewardsTest, AfterTwentyMinutesTheFourRewardsAreClaimedOneAfterAnotherAndNoMore) {
    const DateTime now = MarchAt(3, 15);
    // 1200 seconds are enough for all four. The same play is passed each time, so the claims move
    // on only through what the previous one stored.
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(DailyRewards::claimOnline(secure, now, 1200), k);
    EXPECT_EQ(DailyRewards::claimOnline(secure, now, 1200), std::nullopt) << "a fifth tap";
    EXPECT_TRUE(DailyRewards::online(secure, now, 1200).allTaken);
    // Tomorrow they start again from the first.
    EXPECT_EQ(DailyRewards::claimOnline(secure, MarchAt(4, 15), 0), std::nullopt) << "no play yet today";
    EXPECT_EQ(DailyRewards::claimOnline(secure, MarchAt(4, 15), 300), 0);
}

TEST_F(DailyRewardsTest, AnOnlineRewardNotYetEarnedIsRefused) {
    // One second short of the 300 the first reward needs.
    EXPECT_EQ(DailyRewards::claimOnline(secure, MarchAt(3, 15), 299), std::nullopt);
    EXPECT_EQ(DailyRewards::claimOnline(secure, MarchAt(3, 15), 300), 0);
    // The first reward is taken, and the one after it needs 600 seconds.
    EXPECT_EQ(DailyRewards::claimOnline(secure, MarchAt(3, 15), 300), std::nullopt) << "a double tap";
    // The fallback of -1 tells a missing key from a stored index 0.
    EXPECT_EQ(secure.GetInt("or_claimed_index", -1), 0);
}

} // namespace

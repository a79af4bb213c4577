/*
 * Tests of the three-day mission: which day it is, how much of that day is left, and how task
 * counters are kept per day. Each Mission test starts from a fixed device time and an empty
 * helper, calls init(), moves the clocks with Pass or Reopen, and then reads MissionHelper or the
 * secure store behind it. init() has to come first, because it stores or reloads the start that
 * every day index is counted from. The last two tests need no clock and check the task
 * descriptions and the date text the start is stored in.
 */
#include "MissionClockKit.h"

#include "cashout/ServerTimeHelper.h"
#include "meta/LocalDay.h"
#include "meta/MissionHelper.h"
#include "support/EngineFixture.h"
#include "support/ParamName.h"

#include <gtest/gtest.h>

namespace {

using namespace Quorvin;
using engine::DateTime;
using namespace std::chrono_literals;

// In seconds, the unit of Pass, Reopen and secondsLeftOfDay.
constexpr int64_t kMissionDay = 86400;

// 2026-03-01 09:30:00 on the device's local clock.
const DateTime kMissionStart = *DateTime::FromTicks(639'079'632'000'000'000 - 90'000'000'000LL);

// The mission over a device clock, a running clock and a server clock the test moves.
class Mission : public mission_clock::MissionClockTest {
protected:
    Mission() : MissionClockTest(kMissionStart) {}
    // Time passes with the app open: both clocks move.
    void Pass(int64_t seconds) {
        // Both clocks must move together here, so that a day counted from either one gives the
        // same answer while the app stays open.
        running += seconds;
        device += std::chrono::seconds(seconds);
    }
    // The app is closed and opened again `later` seconds after; its running clock starts again.
    void Reopen(int64_t later, std::optional<int> serverAtOpen = {}) {
        // The secure store is left as it was, so the init() below finds the start stored earlier
        // and goes on counting from it instead of starting a new mission.
        device += std::chrono::seconds(later);
        running = 0;
        // Zero stands for a server clock that is not known, so leaving out serverAtOpen means the
        // app opened without the server's time.
        ServerTimeHelper::serverTimeAtAppOpen = serverAtOpen.value_or(0);
        MissionHelper::init();
    }
};

// Without a server time only the device start is written. The missing server key is what later
// makes the day count rest on the device clock.
TEST_F(Mission, TheFirstStartStoresTheStartAndCountsFromIt) {
    MissionHelper::init();
    EXPECT_TRUE(MissionHelper::is3DayMissionStarted);
    EXPECT_EQ(ParseGeneralDateTime(Secure().GetString(MissionHelper::kStartKey)), kMissionStart);
    EXPECT_FALSE(Secure().HasKey(MissionHelper::kStartServerKey)) << "no server clock known";
    EXPECT_EQ(MissionHelper::currentDayIndex(), 0);
    EXPECT_EQ(MissionHelper::secondsLeftOfDay(0), kMissionDay);
}

// The day index after the start, through reopenings and clock changes.
struct DayCase {
    const char* name;
    // May be negative, for a device clock that was set back.
    int64_t reopenAfter; // device seconds after the first start
    int64_t runningThen; // seconds the app has been open since
    // Empty means the server clock was not known at that moment.
    std::optional<int> serverAtStart, serverAtOpen;
    int32_t day;
};
// GoogleTest prints a failing parameter through this overload; without it the struct would be
// shown as raw bytes.
void PrintTo(const DayCase& c, std::ostream* os) {
    *os << c.name;
}
class MissionDay : public Mission, public testing::WithParamInterface<DayCase> {};
// The server time is set before init(), so that the first start can store it as a stamp beside the
// device start. Reopen then replaces it with what the second opening knows.
TEST_P(MissionDay, CountsWholeSpansOf24Hours) {
    const DayCase& c = GetParam();
    ServerTimeHelper::serverTimeAtAppOpen = c.serverAtStart.value_or(0);
    MissionHelper::init();
    Reopen(c.reopenAfter, c.serverAtOpen);
    Pass(c.runningThen);
    EXPECT_EQ(MissionHelper::currentDayIndex(), c.day);
    // Day 3 lies past the last mission day, so the index is held to 0 through 2 before asking for
    // the time left.
    EXPECT_GE(MissionHelper::secondsLeftOfDay(std::clamp(c.day, 0, 2)), 0);
}
// The index is the elapsed seconds divided by 86400, rounded down and not below 0. Reopening after
// 86390 seconds and playing 10 more gives 86400, day 1. With both server times known, 86405
// seconds have passed and the day is 1, although the device clock says 5. A server time 100000
// seconds behind its stamp gives 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, MissionDay,
    testing::Values(DayCase{"OneSecondBeforeADayIsStillDayZero", kMissionDay - 1, 0, {}, {}, 0},
                    DayCase{"ADayLaterIsDayOne", kMissionDay, 0, {}, {}, 1},
                    DayCase{"OpenBeforeAndPlayingAcrossTheBoundary", kMissionDay - 10, 10, {}, {}, 1},
                    DayCase{"RestartMidDayKeepsTheDay", kMissionDay + 3600, 60, {}, {}, 1},
                    DayCase{"DayThreeIsOver", 3 * kMissionDay, 0, {}, {}, 3},
                    DayCase{"DeviceClockSetBackIsNeverBeforeTheStart", -5 * kMissionDay, 100, {}, {}, 0},
                    // The server's clock wins over a device clock moved forward five days.
                    DayCase{"ServerClockKnownAtTheStartDecides", 5 * kMissionDay, 0, 1'000'000,
                            1'000'000 + kMissionDay + 5, 1},
                    DayCase{
                        "ServerClockUnknownNowFallsBackToTheDevice", 2 * kMissionDay, 0, 1'000'000, {}, 2},
                    // A server stamp earlier than the start (the server's clock went back) is not negative.
                    DayCase{"ServerClockBehindItsStampIsDayZero", 3600, 0, 1'000'000, 900'000, 0}),
    testing_support::ByName{});

// An unreadable start ends the mission rather than restarting it, and progress reported afterwards
// is not counted.
TEST_F(Mission, AStartThatCannotBeReadPutsTheMissionPastItsThirdDay) {
    Secure().SetString(MissionHelper::kStartKey, "sometime last week");
    MissionHelper::init();
    EXPECT_TRUE(MissionHelper::isOver());
    MissionHelper::increaseTaskProgress(MissionType::GodPuzzle, 1);
    EXPECT_EQ(MissionHelper::getTaskProgress(MissionType::GodPuzzle, 0), 0);
}

// Counters are stored under the task's name followed by the day index, so each day counts from
// zero. Asking for -1 as the default tells a key that was never written from a stored 0.
TEST_F(Mission, ProgressCountsOnTheCurrentDayAndStopsFromDayThree) {
    MissionHelper::init();
    MissionHelper::increaseTaskProgress(MissionType::GodPuzzle, 2);
    EXPECT_EQ(Secure().GetInt("task_progressGodPuzzle0"), 2);
    Pass(kMissionDay);
    MissionHelper::increaseTaskProgress(MissionType::GodPuzzle, 1);
    EXPECT_EQ(Secure().GetInt("task_progressGodPuzzle1"), 1);
    Pass(2 * kMissionDay);
    MissionHelper::increaseTaskProgress(MissionType::GodPuzzle, 5);
    MissionHelper::increaseTaskProgress(MissionType::WatchAd, 1);
    EXPECT_EQ(Secure().GetInt("task_progressGodPuzzle3", -1), -1) << "day 3 writes nothing";
    EXPECT_EQ(MissionHelper::getTaskProgress(MissionType::GodPuzzle, 2), 0);
    EXPECT_FALSE(Secure().HasKey("task_progressWatchAd3"));
}

// The clock stands 172810 seconds after the start, on day 2, when day 0 is restored. Restoring
// shifts the count so that day 0 has its full 86400 seconds again, and the counters of days 1 and
// 2 stay.
TEST_F(Mission, RestoringDayZeroOnDayTwoGivesAFreshDayAndKeepsLaterCounters) {
    MissionHelper::init();
    Pass(kMissionDay + 10);
    MissionHelper::increaseTaskProgress(MissionType::OpenChest, 4);
    Pass(kMissionDay);
    ASSERT_EQ(MissionHelper::currentDayIndex(), 2);
    MissionHelper::increaseTaskProgress(MissionType::BlueBomb, 7);
    ASSERT_EQ(MissionHelper::firstUnfinishedPastDay(), 0);

    MissionHelper::restoreToDayIndex(0);
    EXPECT_EQ(MissionHelper::currentDayIndex(), 0);
    EXPECT_EQ(MissionHelper::secondsLeftOfDay(0), kMissionDay);
    EXPECT_EQ(MissionHelper::getTaskProgress(MissionType::OpenChest, 1), 4);
    EXPECT_EQ(MissionHelper::getTaskProgress(MissionType::BlueBomb, 2), 7);
    // Kept across a restart: the offset is stored.
    Reopen(3600);
    // One hour has gone since the restore, so 86400 - 3600 = 82800 seconds are left. Another full
    // day then reaches 90000 seconds, which is day 1.
    EXPECT_EQ(MissionHelper::currentDayIndex(), 0);
    EXPECT_EQ(MissionHelper::secondsLeftOfDay(0), kMissionDay - 3600);
    Pass(kMissionDay);
    EXPECT_EQ(MissionHelper::currentDayIndex(), 1);
}

// The targets are written straight into the store, so completeness is read from the counters
// there. A counter above its target, 9 for a target of 6, still counts as complete, and the
// mission needs all three days.
TEST_F(Mission, DaysAreCompleteWhenEveryTaskReachesItsTarget) {
    MissionHelper::init();
    for (const TaskInfo& task : MissionHelper::listDailyMission[0].tasks)
        Secure().SetInt(MissionHelper::progressKey(task.type, 0), task.value);
    Secure().SetInt("task_progressOpenChest0", 5); // one short of 6
    EXPECT_FALSE(MissionHelper::isDayComplete(0));
    Secure().SetInt("task_progressOpenChest0", 9);
    EXPECT_TRUE(MissionHelper::isDayComplete(0));
    EXPECT_FALSE(MissionHelper::allTasksComplete());
    for (int d = 1; d < 3; ++d)
        for (const TaskInfo& task : MissionHelper::listDailyMission[d].tasks)
            Secure().SetInt(MissionHelper::progressKey(task.type, d), task.value);
    EXPECT_TRUE(MissionHelper::allTasksComplete());
}

TEST(MissionTasksTable, DescribesEachTaskWithItsTarget) {
    EXPECT_EQ(TaskInfo(MissionType::GodPuzzle, 3).description, "Complete 3 God Puzzles");
    EXPECT_EQ(TaskInfo(MissionType::BlueJar, 8).description, "Break Blue Jar 8 times");
    EXPECT_EQ(TaskInfo(MissionType::WatchAd, 2).description, "Watch 2 ad videos");
    EXPECT_EQ(TaskInfo(MissionType::YellowBomb, 15).description, "Detonate 15 Yellow Bombs");
    EXPECT_EQ(MissionHelper::listDailyMission[2].tasks[1].description, "Detonate 15 Blue Bombs");
    EXPECT_EQ(MissionHelper::listDailyMission[1].tasks[2].description, "Open Chest 12 times");
}

// The text uses a twelve-hour clock, so hours 0 and 13 are refused, as are 30 February and text
// after the date. The offsets count from 09:30 and reach the evening and the next morning, to
// cover both AM and PM.
TEST(GeneralDateTime, ReadsBackWhatItWritesAndRefusesTheRest) {
    for (int64_t s : {0LL, 3600LL * 13 + 61, 3600LL * 12, 86399LL}) {
        const DateTime t = kMissionStart + std::chrono::seconds(s);
        EXPECT_EQ(ParseGeneralDateTime(GeneralDateTimeText(t)), t) << GeneralDateTimeText(t);
    }
    EXPECT_EQ(GeneralDateTimeText(*DateTime::FromTicks(639'079'632'000'000'000)), "3/1/2026 12:00:00 PM");
    for (const char* bad : {"", "2/30/2026 1:00:00 AM", "3/1/2026 13:00:00 PM", "3/1/2026 1:00:00 AM extra",
                            "3/1/2026 0:00:00 AM"})
        EXPECT_EQ(ParseGeneralDateTime(bad), std::nullopt) << bad;
}

} // namespace

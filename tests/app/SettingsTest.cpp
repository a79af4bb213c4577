/*
 * Checks the settings, the device figures and the daily play time, mostly against a preference
 * store held in memory. The settings and device figures are kept outside any object, so a test has
 * to initialise or reset them before it reads them. Play time works on the store alone: a stored
 * total counts only together with the date stored beside it.
 */
#include "app/Device.h"
#include "app/GameSetting.h"
#include "app/PlayTimeRecord.h"
#include "engine/prefs/MemoryPrefStore.h"
#include "support/ParamName.h"

#include <gtest/gtest.h>

using namespace Quorvin;

TEST(GameSetting, DefaultsWhenAbsentAndSupportIdDrawnOnce) {
    engine::MemoryPrefStore prefs;
    engine::Random random(7);
    GameSetting::init(prefs, random);
    EXPECT_EQ(GameSetting::soundFx(), 1.0f);
    EXPECT_EQ(GameSetting::music(), 1.0f);
    EXPECT_TRUE(GameSetting::isVibrationEnabled());
    const int id = GameSetting::supportUUID();
    // The id has seven or eight digits, both ends of the range included.
    EXPECT_GE(id, 1'000'000);
    EXPECT_LE(id, 99'999'999);
    EXPECT_EQ(prefs.GetInt("support_uuid"), id);
    // A later start reads the same id instead of drawing a new one.
    engine::Random other(99);
    // The second generator has another seed, so an id drawn again would almost surely differ from
    // the first.
    GameSetting::init(prefs, other);
    EXPECT_EQ(GameSetting::supportUUID(), id);
}

TEST(GameSetting, StoredVibrationAboveZeroMeansOn) {
    engine::MemoryPrefStore prefs;
    engine::Random random(1);
    prefs.SetInt("vibration", 0);
    GameSetting::init(prefs, random);
    EXPECT_FALSE(GameSetting::isVibrationEnabled());
    GameSetting::setVibration(prefs, true);
    EXPECT_EQ(prefs.GetInt("vibration"), 1);
    GameSetting::setMusicVolume(prefs, 0);
    // The fallback of 1 makes a stored 0 distinguishable from a volume that was never saved.
    EXPECT_EQ(prefs.GetFloat("music", 1), 0.0f);
}

struct PerfCase {
    int count, mhz;
    DevicePerformance expected;
};
class DevicePerformanceTable : public ::testing::TestWithParam<PerfCase> {};
TEST_P(DevicePerformanceTable, FollowsCoresAndFrequency) {
    EXPECT_EQ(Device::getDevicePerformance(GetParam().count, GetParam().mhz), GetParam().expected);
}
// Both inputs matter: four cores move from Low through Medium to High between 1300 and 1800 MHz,
// while two cores are still Low at 2000 and reach Medium at 2100.
INSTANTIATE_TEST_SUITE_P(
    Cpus, DevicePerformanceTable,
    ::testing::Values(PerfCase{8, 1900, DevicePerformance::High}, PerfCase{8, 2400, DevicePerformance::XHigh},
                      PerfCase{4, 1800, DevicePerformance::High},
                      PerfCase{4, 1700, DevicePerformance::Medium}, PerfCase{4, 1300, DevicePerformance::Low},
                      PerfCase{2, 2000, DevicePerformance::Low},
                      PerfCase{2, 2100, DevicePerformance::Medium}),
    [](const auto& info) {
        return std::to_string(info.param.count) + "CoresAt" + std::to_string(info.param.mhz) + "MHz";
    });

TEST(Device, MetricsExpandTheShortSideOfTheDesignResolution) {
    Device::reset();
    Device::init(0, 0); // no screen yet: nothing computed
    EXPECT_FALSE(Device::initialised());
    Device::init(1080, 2400); // taller than 9:16
    // The width stays at the design's 1080 and the height grows to 1080 * 2400 / 1080 = 2400.
    EXPECT_FLOAT_EQ(Device::expandedWidth, 1080);
    EXPECT_FLOAT_EQ(Device::expandedHeight, 2400);
    Device::init(1920, 1080); // already computed: unchanged
    EXPECT_FLOAT_EQ(Device::expandedHeight, 2400);
    // Once computed, the metrics ignore further sizes until a reset.
    Device::reset();
    Device::init(1200, 1600); // wider than 9:16
    // Here the height stays at 1920 and the width grows to 1920 * 1200 / 1600 = 1440.
    EXPECT_FLOAT_EQ(Device::expandedHeight, 1920);
    EXPECT_FLOAT_EQ(Device::expandedWidth, 1440);
    Device::reset();
}

namespace {
// Takes calendar numbers as written; std::tm counts years from 1900 and months from 0.
std::tm At(int year, int month, int day, int hour, int minute) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    return t;
}
} // namespace

TEST(PlayTime, TwoQuitsOnOneDayAddUpAndAClockSetBackChangesNothing) {
    engine::MemoryPrefStore secure;
    RecordPlayTime(secure, At(2026, 12, 23, 10, 0), 600);
    EXPECT_EQ(secure.GetInt("or_last_online_date"), 20261223);
    EXPECT_EQ(secure.GetInt("or_online_time"), 600);
    RecordPlayTime(secure, At(2026, 12, 23, 11, 0), 300);
    EXPECT_EQ(secure.GetInt("or_online_time"), 900);
    // The date is earlier than the stored one, so neither the total nor the date may move.
    RecordPlayTime(secure, At(2026, 12, 22, 23, 0), 300); // clock set back a day
    EXPECT_EQ(secure.GetInt("or_online_time"), 900);
    EXPECT_EQ(secure.GetInt("or_last_online_date"), 20261223);
    // A new day starts over, counting no more than the time since midnight.
    RecordPlayTime(secure, At(2026, 12, 24, 0, 5), 3600);
    EXPECT_EQ(secure.GetInt("or_last_online_date"), 20261224);
    // At 00:05 only 5 * 60 = 300 of the 3600 seconds belong to the new day.
    EXPECT_EQ(secure.GetInt("or_online_time"), 300);
}

namespace {
// One quit: what the store held, the local clock and the wall seconds of the run; what it holds after.
struct PlayTimeCase {
    const char* name;
    int storedTime, storedDate;
    std::tm now;
    double secondsSinceStart;
    int expectedTime, expectedDate;
};

// The rows sit at the limits of the sum. 86000 + 3000 would pass the length of a day, so the total
// stops there. 2147483647 + 600 does not fit an int, and neither does a run of 1e12 seconds, which
// at 01:00 counts as the 3600 since midnight. A negative stored total counts as 0, and a negative
// run adds nothing.
const PlayTimeCase kPlayTimeCases[] = {
    {"WholeSecondsOnly", 0, 0, At(2026, 12, 23, 10, 0), 59.9, 59, 20261223},
    {"ADayHoldsNoMoreThanADay", 86000, 20261223, At(2026, 12, 23, 23, 59), 3000, kSecondsPerDay, 20261223},
    {"AFullDayStaysFull", kSecondsPerDay, 20261223, At(2026, 12, 23, 23, 0), 600, kSecondsPerDay, 20261223},
    {"AStoredTotalAtTheEndOfTheIntegers", 2147483647, 20261223, At(2026, 12, 23, 12, 0), 600, kSecondsPerDay,
     20261223},
    {"ANegativeStoredTotalCountsFromZero", -500, 20261223, At(2026, 12, 23, 12, 0), 60, 60, 20261223},
    {"ARunLongerThanTheIntegers", 0, 20261222, At(2026, 12, 23, 1, 0), 1e12, 3600, 20261223},
    {"ANonsenseRunLengthCountsNothing", 100, 20261223, At(2026, 12, 23, 1, 0), -5, 100, 20261223},
};

class PlayTimeQuit : public ::testing::TestWithParam<PlayTimeCase> {};

TEST_P(PlayTimeQuit, StoresTheDaysTotal) {
    const PlayTimeCase& c = GetParam();
    engine::MemoryPrefStore secure;
    // Both keys are set first, because the stored date decides whether the old total is added to
    // or dropped.
    secure.SetInt("or_online_time", c.storedTime);
    secure.SetInt("or_last_online_date", c.storedDate);
    RecordPlayTime(secure, c.now, c.secondsSinceStart);
    EXPECT_EQ(secure.GetInt("or_online_time"), c.expectedTime);
    EXPECT_EQ(secure.GetInt("or_last_online_date"), c.expectedDate);
}

INSTANTIATE_TEST_SUITE_P(Quits, PlayTimeQuit, ::testing::ValuesIn(kPlayTimeCases), testing_support::ByName{});
} // namespace

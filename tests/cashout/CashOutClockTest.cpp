// Stored dates: universal text that reads back to the same second, and anything else reads as no
// date; the local day of a time follows the device's zone.

#include "cashout/CashOutClock.h"
#include "support/ScopedEnv.h"

#include <gtest/gtest.h>

#include <ctime>

using namespace Quorvin;
using std::chrono::seconds;

// The zone is five and a half hours ahead of UTC, so a formatter or parser that went through local
// time would shift the value and fail the round trip. The samples reach from the year 1, before
// the epoch, to the last second of 2026.
TEST(CashOutClockText, DatesReadBackToTheSecondWhateverTheZone) {
    testing_support::ScopedEnv zone("TZ", "Asia/Kolkata");
    tzset();
    for (const int64_t s : {0LL, 951'782'400LL /* 2000-02-29 */, 1'798'761'599LL, -62'135'596'800LL}) {
        const CashOutClock::TimePoint t{seconds(s)};
        const std::string text = CashOutClock::formatUtc(t);
        EXPECT_EQ(CashOutClock::parseUtc(text), t) << text;
    }
    EXPECT_EQ(CashOutClock::formatUtc(CashOutClock::TimePoint(seconds(1'798'761'599))),
              "2026-12-31T23:59:59Z");
    EXPECT_EQ(CashOutClock::formatUtc(CashOutClock::minDate()), "0001-01-01T00:00:00Z");
}

// The texts cover a missing Z, month 13, hour 24, year 0, a letter in the seconds and a sign in
// the year. February 29 is refused in 2026 but read in 2024, so the day limit follows leap years.
TEST(CashOutClockText, TextThatIsNoSuchDateReadsAsNone) {
    for (const char* bad : {"", "12/31/2026 11:59:59 PM", "2026-12-31 23:59:59", "2026-12-31T23:59:59",
                            "2026-13-01T00:00:00Z", "2026-02-29T00:00:00Z", "2026-12-31T24:00:00Z",
                            "0000-01-01T00:00:00Z", "2026-12-31T23:59:5xZ", "+026-12-31T23:59:59Z"})
        EXPECT_FALSE(CashOutClock::parseUtc(bad)) << bad;
    EXPECT_TRUE(CashOutClock::parseUtc("2024-02-29T00:00:00Z"));
}

// The day counts from 0: December 31 of a 365-day year is 364, and the same instant in Tokyo, nine
// hours ahead, is day 0 of the next year.
TEST(CashOutClockText, TheLocalDayOfYearFollowsTheDevicesZone) {
    const CashOutClock::TimePoint lateUtc{seconds(1'798'757'000)}; // 2026-12-31T22:30:00Z
    {
        testing_support::ScopedEnv zone("TZ", "UTC");
        tzset();
        EXPECT_EQ(CashOutClock::localDayOfYear(lateUtc), 364);
    }
    {
        testing_support::ScopedEnv zone("TZ", "Asia/Tokyo"); // already January 1 there
        tzset();
        EXPECT_EQ(CashOutClock::localDayOfYear(lateUtc), 0);
    }
    // Both scopes have put TZ back by now, and the C library has to read it again.
    tzset();
}

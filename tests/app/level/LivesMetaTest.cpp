// What the level screen's lives show: the count on the heart and what the lives wait for.
#include "app/level/LivesMeta.h"
#include "app/labels/Localization.h"
#include "meta/ClockTestKit.h"
#include "support/ParamName.h"

#include <gtest/gtest.h>

namespace {

using namespace clock_test;

// One state of the lives and the two texts expected for it. The test builds the state through the
// clock kit, then asks LivesMeta's static text functions, so no level screen is needed.
struct LivesCase {
    const char* name;
    int lives, slots;
    bool clockKnown;
    // Without a value the test leaves nextLifeTime as UserWith set it up.
    std::optional<engine::TimeSpan> nextLifeIn; // from the server's time
    int unlimitedHours;                         // granted once the clock is known
    const char* count;
    const char* timer;
};

const LivesCase kCases[] = {
    {"WaitingForTheClock", 2, 5, false, 12min + 34s, 0, "2", "..."},
    {"WaitingForTheClockWithNoRefillSet", 0, 5, false, std::nullopt, 0, "0", "..."},
    {"CountingDownToTheNextLife", 2, 5, true, 12min + 34s, 0, "2", "00:12:34"},
    {"Full", 5, 5, true, std::nullopt, 0, "5", "Full"},
    {"FullNeedsNoClock", 5, 5, false, std::nullopt, 0, "5", "Full"},
    {"MoreThanTheSlots", 7, 5, true, std::nullopt, 0, "7", "Full"},
    {"Unlimited", 1, 5, true, std::nullopt, 2, "∞", "02:00:00"},
};

class LivesShown : public ClockTest, public ::testing::WithParamInterface<LivesCase> {
protected:
    // The base comes first because Localization is installed on the engine it prepares; TearDown
    // undoes the two in reverse order.
    void SetUp() override {
        ClockTest::SetUp();
        Localization::install(engine);
    }
    void TearDown() override {
        Localization::uninstall();
        ClockTest::TearDown();
    }
};

TEST_P(LivesShown, OnTheHeartAndBesideIt) {
    const LivesCase& c = GetParam();
    UserWith(c.lives, c.slots);
    // The refill is stored as a moment, not a duration: 12min 34s after the server's time reads as
    // 00:12:34 once the clock is known, and as dots before that.
    if (c.nextLifeIn) Lives().nextLifeTime = kServerTime + *c.nextLifeIn;
    if (c.clockKnown) KnownClock();
    if (c.unlimitedHours) {
        // Granted after KnownClock, because the end of the grant is measured on that clock. Two
        // hours then show as 02:00:00, and the infinity sign replaces the stored count of 1.
        ASSERT_TRUE(Lives().SetUnlimitedLives(c.unlimitedHours));
    }
    EXPECT_EQ(LivesMeta::countText(), c.count);
    EXPECT_EQ(LivesMeta::timerText(), c.timer);
}

INSTANTIATE_TEST_SUITE_P(States, LivesShown, ::testing::ValuesIn(kCases), testing_support::ByName{});

class NoProfile : public ClockTest {};

TEST_F(NoProfile, ShowsNoLivesWaiting) {
    // With no main user the count falls back to zero and the timer to the waiting dots, not to
    // "Full".
    CurrentUser::SetMain(nullptr);
    EXPECT_EQ(LivesMeta::countText(), "0");
    EXPECT_EQ(LivesMeta::timerText(), "...");
}

} // namespace

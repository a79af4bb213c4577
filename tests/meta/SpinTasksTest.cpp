/*
 * Tests of the two tasks that give out wheel spins: one falls due each morning at 08:00 local
 * time, the other is paid by watching an advert. Both belong to the current user and act on the
 * trusted clock, so a test sets up the user, starts and answers the clock, and runs frames to let
 * the tasks work. The daily spin also depends on the device's offset from universal time, which
 * the fixture controls. A scripted advert provider lets the test decide when an advert is ready
 * and how it ends. Results are compared in memory and in the saved profile.
 */
#include "core/base/Advertising.h"
#include "meta/ClockTestKit.h"
#include "meta/DailySpinTask.h"
#include "meta/RewardedSpinTask.h"
#include "support/ParamName.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

namespace {

using namespace clock_test;
using engine::TimeSpan;
using Tessal::GameCore::AdType;
using Tessal::GameCore::Advertising;

// A local date-time given by its parts; the test clock's server time is 2026-03-01 12:00:00 UTC.
DateTime SpinLocal(int day, int hour, int minute = 0, int second = 0) {
    // The constant is noon, and an hour is 36'000'000'000 ticks, so taking twelve off gives
    // midnight of day 1. SpinLocal(2, 8) then adds one day and eight hours: 2 March, 08:00.
    const DateTime midnight = *DateTime::FromTicks(639'079'632'000'000'000 - 12 * 36'000'000'000LL);
    return midnight + std::chrono::days(day - 1) + std::chrono::hours(hour) + std::chrono::minutes(minute) +
           std::chrono::seconds(second);
}

class SpinTasks : public ClockTest {
protected:
    TimeSpan deviceOffset{};
    void SetUp() override {
        ClockTest::SetUp();
        // The function captures this fixture, so TearDown has to clear it before the fixture is
        // gone.
        TrueTime::localOffset = [this] { return deviceOffset; };
    }
    void TearDown() override {
        Advertising::RemoveIntegrations();
        TrueTime::localOffset = {};
        ClockTest::TearDown();
    }
    int Spins() { return CurrentUser::main()->Get(ItemID::spin); }
    DailySpinTask& Daily() { return *CurrentUser::main()->dailySpin; }
    RewardedSpinTask& Rewarded() { return *CurrentUser::main()->rewardedSpin; }
    // Parses the saved text into a separate user, so a test can tell what was stored from what is
    // only in memory.
    std::unique_ptr<CurrentUser> Stored() {
        return UserUtils::Parse(engine.prefs().GetString(UserUtils::userSaveKey));
    }
};

// One start of the daily spin: what the profile held, where the device is, when the clock says it is.
struct DailyCase {
    const char* name;
    // Local time in storedZone, not in the zone the device is in now.
    std::optional<DateTime> storedNext;
    // The offset that was in force when storedNext was set; it is needed to turn that local time
    // back into a moment.
    std::optional<TimeSpan> storedZone;
    TimeSpan offset;
    TimeSpan sinceServerTime; // the trusted universal now, from 2026-03-01 12:00 UTC
    int spinsGranted;
    DateTime expectedNext; // local
};

void PrintTo(const DailyCase& c, std::ostream* os) {
    *os << c.name;
}

// Comparing text makes a failure show readable dates, and an unset time stays apart from a set
// one.
std::optional<std::string> SpinText(const std::optional<DateTime>& t) {
    if (!t) return std::nullopt;
    return engine::FormatDateTime(*t);
}

class DailySpinStart : public SpinTasks, public testing::WithParamInterface<DailyCase> {};

// The profile is filled in before the clock is answered, because the answer is what lets the task
// decide. Spins begin at zero, so the count afterwards is the number granted. The zone is
// rewritten to the present offset together with the next time, as one has no meaning without the
// other.
TEST_P(DailySpinStart, GrantsWhatFellDueAndSetsTheNextMorning) {
    const DailyCase& c = GetParam();
    deviceOffset = c.offset;
    CurrentUser& user = UserWith(5, 5);
    user.inventory[ItemID::spin] = 0;
    user.dailySpin->nextFreeSpin = c.storedNext;
    user.dailySpin->zone = c.storedZone;
    StartClock();
    Answer(kServerTime + c.sinceServerTime);
    Frames(2);
    EXPECT_EQ(Spins(), c.spinsGranted);
    EXPECT_EQ(SpinText(Daily().nextFreeSpin), SpinText(c.expectedNext));
    EXPECT_EQ(Daily().zone, c.offset);
    // The call comes when the spin falls due, in universal time.
    EXPECT_EQ(SpinText(Daily().nextCall->time), SpinText(c.expectedNext - c.offset));
    // Saved as it is now (a start that changed nothing has nothing to save).
    if (engine.prefs().HasKey(UserUtils::userSaveKey)) {
        EXPECT_EQ(SpinText(Stored()->dailySpin->nextFreeSpin), SpinText(c.expectedNext));
        EXPECT_EQ(Stored()->Get(ItemID::spin), c.spinsGranted);
    } else {
        EXPECT_EQ(c.spinsGranted, 0);
    }
}

// Missed days do not add up. In the 67-hour case it is 07:00 on 4 March and the spin has been due
// since 1 March: one spin is granted, and the next is due an hour later, at 08:00. A time of
// exactly 08:00 counts as due, both on a first start and with a stored time.
INSTANTIATE_TEST_SUITE_P(
    Cases, DailySpinStart,
    testing::Values(
        DailyCase{"FirstStartAtNoonWaitsForTomorrowMorning", {}, {}, {}, {}, 0, SpinLocal(2, 8)},
        DailyCase{"FirstStartBeforeEightWaitsForThisMorning", {}, {}, {}, -5h, 0, SpinLocal(1, 8)},
        DailyCase{"FirstStartAtEightSharpIsDueAtOnce", {}, {}, {}, -4h, 1, SpinLocal(2, 8)},
        DailyCase{"BackAfterThreeDaysGetsOneSpin", SpinLocal(1, 8), TimeSpan{}, {}, 72h, 1, SpinLocal(5, 8)},
        DailyCase{"BackBeforeEightAfterDaysGetsOneSpinAndTodaysEight",
                  SpinLocal(1, 8),
                  TimeSpan{},
                  {},
                  67h,
                  1,
                  SpinLocal(4, 8)},
        DailyCase{
            "DueExactlyAtEightSetsTomorrowsEight", SpinLocal(1, 8), TimeSpan{}, {}, -4h, 1, SpinLocal(2, 8)},
        DailyCase{"NotYetDueChangesNothing", SpinLocal(2, 8), TimeSpan{}, {}, 19h, 0, SpinLocal(2, 8)},
        // Set at +10 h for 08:00 there (22:00 UTC of day 1); now the device is at +2 h: the same
        // moment is 00:00 of day 2 in the new zone.
        DailyCase{"MovedEastToWestKeepsTheMomentItFallsDue",
                  SpinLocal(2, 8),
                  TimeSpan(10h),
                  TimeSpan(2h),
                  {},
                  0,
                  SpinLocal(2, 0)},
        // Past that moment in the new zone (01:00 there): granted, and the next is at 08:00 of the
        // new local time, a day on, as a spin granted less than half a day before 08:00 skips it.
        DailyCase{"AfterTheMoveTheNextSpinIsAtEightOfTheNewZone", SpinLocal(2, 8), TimeSpan(10h),
                  TimeSpan(2h), 11h, 1, SpinLocal(3, 8)}),
    testing_support::ByName{});

// The clock starts at noon, so 08:00 the next day is 20 hours away and the reminder is set for
// 12:00 that day. Passing exactly 20 hours lands on the due instant, which must already grant.
// Further frames must not grant again, because the next time has moved on a day.
TEST_F(SpinTasks, ADailySpinGrantedWhileThePlayerWaitsSchedulesTheReminderFourHoursOn) {
    CurrentUser& user = UserWith(5, 5);
    user.inventory[ItemID::spin] = 0;
    KnownClock();
    Frames(1);
    ASSERT_EQ(Daily().nextFreeSpin, SpinLocal(2, 8));
    EXPECT_EQ(SpinText(notifications->scheduled.at("DailyBonus").fireAt), SpinText(SpinLocal(2, 12)));
    EXPECT_EQ(Daily().GetTimer(), "20:00:00");
    Pass(20h);
    Frames(1);
    EXPECT_EQ(Spins(), 1) << "due at that instant";
    EXPECT_EQ(SpinText(Daily().nextFreeSpin), SpinText(SpinLocal(3, 8)));
    EXPECT_EQ(SpinText(notifications->scheduled.at("DailyBonus").fireAt), SpinText(SpinLocal(3, 12)));
    Frames(3);
    EXPECT_EQ(Spins(), 1) << "granted once";
}

// Without a trusted time there is nothing to count down from, so both tasks show a placeholder
// instead of a wrong time.
TEST_F(SpinTasks, TimersShowDotsUntilTheClockIsKnown) {
    UserWith(5, 5);
    StartClock();
    Frames(1);
    EXPECT_EQ(Daily().GetTimer(), "...");
    EXPECT_EQ(Rewarded().GetTimer(), "...");
    EXPECT_FALSE(Rewarded().IsAvailable());
}

// An offset of 864000000000 ticks is 24 hours, which is out of range in both directions; the other
// texts are not whole numbers. The error must name the attribute, so a plain check that something
// was thrown would not be enough.
TEST_F(SpinTasks, BrokenZoneInTheRecordIsRefusedByName) {
    for (const char* zone : {"x", "1e9", "864000000000", "-864000000000"}) {
        auto user = std::make_unique<CurrentUser>("d");
        pugi::xml_document doc;
        pugi::xml_node element = doc.append_child("dailyspin");
        element.append_attribute("zone") = zone;
        try {
            user->dailySpin->Deserialize(element);
            ADD_FAILURE() << zone << " was read";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find("zone"), std::string::npos) << e.what();
        }
    }
}

// An advert provider whose readiness and ending the test decides.
class ScriptedAds : public Tessal::GameCore::IAdIntegration {
public:
    bool ready = true;
    int shown = 0;
    // Kept instead of called, so the advert stays open until the test ends it, and the test can
    // report the end more than once.
    std::function<void(bool)> done;
    std::string GetName() const override { return "scripted"; }
    bool IsReady(AdType type) const override { return ready && type == AdType::Rewarded; }
    void Show(AdType, std::function<void(bool)> d) override {
        ++shown;
        done = std::move(d);
    }
};

class RewardedSpin : public SpinTasks {
protected:
    // Shared with Advertising, so the test can still change and read the provider after it has
    // been registered.
    std::shared_ptr<ScriptedAds> ads = std::make_shared<ScriptedAds>();
    void SetUp() override {
        SpinTasks::SetUp();
        Advertising::AddIntegration(ads);
        UserWith(5, 5).inventory[ItemID::spin] = 0;
        KnownClock();
        Frames(1);
    }
};

// Get checks readiness again by itself, so a call made while nothing is ready shows no advert.
TEST_F(RewardedSpin, HiddenWhileNoProviderHasAnAdvertReady) {
    ads->ready = false;
    EXPECT_FALSE(Rewarded().IsAvailable());
    Rewarded().Get();
    EXPECT_EQ(ads->shown, 0);
    ads->ready = true;
    EXPECT_TRUE(Rewarded().IsAvailable());
}

// While an advert is open a second Get is ignored, and a second report from the provider pays
// nothing. The four hours count from the report, and the used-up state is saved at once so that a
// restart can't skip the wait.
TEST_F(RewardedSpin, AWatchedAdvertPaysOneSpinAndUsesItUpForFourHours) {
    Rewarded().Get();
    Rewarded().Get(); // a double tap while the advert shows
    ASSERT_EQ(ads->shown, 1);
    auto done = ads->done;
    done(true);
    done(true); // a provider that reports twice
    EXPECT_EQ(Spins(), 1);
    EXPECT_EQ(Rewarded().nextReward, Now() + 4h);
    EXPECT_EQ(Stored()->rewardedSpin->nextReward, Now() + 4h);
    EXPECT_FALSE(Rewarded().IsAvailable());
    EXPECT_TRUE(TrueTime::IsScheduled(Rewarded()));
    EXPECT_EQ(Rewarded().GetTimer(), "04:00:00");
    Rewarded().Get();
    EXPECT_EQ(ads->shown, 1) << "used up";

    // When the wait ends, nextReward is cleared in memory and in the store, and the task leaves
    // the schedule. No spin is paid for waiting; it only makes the next advert available.
    Pass(4h);
    Frames(3);
    EXPECT_FALSE(Rewarded().nextReward);
    EXPECT_FALSE(TrueTime::IsScheduled(Rewarded())) << "out of the schedule while ready";
    EXPECT_FALSE(Stored()->rewardedSpin->nextReward);
    EXPECT_TRUE(Rewarded().IsAvailable());
    EXPECT_EQ(Spins(), 1);
}

// An advert that was not watched to the end starts no wait. It also lifts the block that stops a
// double tap, so the next Get shows a second advert.
TEST_F(RewardedSpin, AnAdvertClosedEarlyPaysNothingAndCanBeTriedAgain) {
    Rewarded().Get();
    ads->done(false);
    EXPECT_EQ(Spins(), 0);
    EXPECT_FALSE(Rewarded().nextReward);
    Rewarded().Get();
    EXPECT_EQ(ads->shown, 2);
}

// The stored time is set before the user becomes current, as it would be after reading a profile.
// One frame puts the task in the schedule, and the spin becomes available again once the remaining
// hour has passed.
TEST_F(RewardedSpin, AUsedUpSpinReadFromTheProfileWaitsOutItsTimeAfterARestart) {
    auto user = std::make_unique<CurrentUser>("device-1");
    user->rewardedSpin->nextReward = Now() + 1h;
    CurrentUser::SetMain(std::move(user));
    Frames(1);
    EXPECT_TRUE(TrueTime::IsScheduled(Rewarded()));
    EXPECT_FALSE(Rewarded().IsAvailable());
    Pass(1h);
    Frames(3);
    EXPECT_TRUE(Rewarded().IsAvailable());
}

} // namespace

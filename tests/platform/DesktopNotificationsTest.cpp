/*
 * Checks the desktop notification schedule: entries are kept by name in a preference store, shown
 * through a callback when Tick finds them due in the background, and dropped when they come due in
 * front. Each schedule built by Make shares one in-memory store, so building another stands for
 * the next run of the game. Time is handed to Tick as an argument, so no test has to wait.
 */
#include "platform/DesktopNotifications.h"
#include "engine/prefs/MemoryPrefStore.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;
using engine::DateTime;

class DesktopSchedule : public ::testing::Test {
protected:
    engine::MemoryPrefStore store;
    std::vector<std::string> shown;
    // Read once per test, so every offset counts from the same instant and stored times can be
    // compared exactly.
    DateTime now = DateTime::UtcNow();

    DesktopNotifications Make() {
        // Stands in for the desktop: it records the text and returns true to report that it was
        // shown.
        return DesktopNotifications(store, [this](const LocalNotification& n) {
            shown.push_back(n.name + ": " + n.title + " / " + n.text);
            return true;
        });
    }
};

TEST_F(DesktopSchedule, KeepsItsScheduleInThePlainStoreAcrossRuns) {
    {
        DesktopNotifications first = Make();
        // The schedule is stored as XML, so the ampersand, the angle brackets and the quotes below
        // must survive escaping and reading back.
        first.Schedule({"Lives", "Lives are full", "Come & play <now>", now + 1h});
        first.Schedule({"IMissYou1", "We miss you", "\"Gems\" wait", now + 72h});
    }
    DesktopNotifications second = Make();
    ASSERT_EQ(second.Pending().size(), 2u);
    const LocalNotification& lives = second.Pending().at("Lives");
    EXPECT_EQ(lives.title, "Lives are full");
    EXPECT_EQ(lives.text, "Come & play <now>");
    EXPECT_EQ(lives.fireAt, now + 1h);
    EXPECT_EQ(second.Pending().at("IMissYou1").text, "\"Gems\" wait");
}

TEST_F(DesktopSchedule, ANameScheduledAgainReplacesAndCancelRemoves) {
    DesktopNotifications schedule = Make();
    schedule.Schedule({"Lives", "a", "a", now + 1h});
    schedule.Schedule({"Lives", "b", "b", now + 2h});
    ASSERT_EQ(schedule.Pending().size(), 1u);
    EXPECT_EQ(schedule.Pending().at("Lives").fireAt, now + 2h);
    schedule.Cancel("Lives");
    schedule.Cancel("never scheduled");
    // Asked of a new schedule, so the cancel must have reached the store and not just the object
    // in memory.
    EXPECT_TRUE(Make().Pending().empty());
}

TEST_F(DesktopSchedule, ShowsWhatComesDueInTheBackgroundAndDropsWhatComesDueInFront) {
    DesktopNotifications schedule = Make();
    schedule.Schedule({"Background", "t1", "x1", now + 1s});
    schedule.Schedule({"Front", "t2", "x2", now + 5s});
    schedule.Schedule({"Later", "t3", "x3", now + 1h});
    schedule.Tick(now, true);
    EXPECT_TRUE(shown.empty()) << "nothing is due yet";
    schedule.Tick(now + 2s, true);
    EXPECT_EQ(shown, std::vector<std::string>{"Background: t1 / x1"});
    // Front is due by now, one second past its time, but the second argument says the game is not
    // in the background. It is removed without being shown.
    schedule.Tick(now + 6s, false);
    EXPECT_EQ(shown.size(), 1u) << "the player is in the game";
    EXPECT_EQ(Make().Pending().size(), 1u);
    EXPECT_TRUE(Make().Pending().contains("Later"));
}

TEST_F(DesktopSchedule, WhatFellDueWhileTheGameWasClosedIsDropped) {
    Make().Schedule({"Old", "t", "x", now - 1h});
    DesktopNotifications next = Make();
    // Empty before any Tick, so overdue entries are dropped while the stored schedule is read.
    EXPECT_TRUE(next.Pending().empty());
    next.Tick(now + 1s, true);
    EXPECT_TRUE(shown.empty());
}

TEST_F(DesktopSchedule, ABrokenStoredScheduleStartsEmpty) {
    testing_support::LogCapture log;
    store.SetString(DesktopNotifications::kStoreKey, "<notifications><notification name=");
    EXPECT_TRUE(Make().Pending().empty());
    EXPECT_TRUE(log.Contains("cannot be read", engine::LogLevel::Error));
    // Here the XML itself is sound. Only the entry whose time is not a number is skipped, and the
    // other one loads.
    store.SetString(DesktopNotifications::kStoreKey,
                    "<notifications><notification name='a' time='x'/><notification name='b' time='"
                    "3000000000000000000'/></notifications>");
    DesktopNotifications partly = Make();
    EXPECT_EQ(partly.Pending().size(), 1u);
    EXPECT_TRUE(partly.Pending().contains("b"));
}

} // namespace

/*
 * Tests of the component that loads the player's profile, saves it as pages are shown, and hands
 * out lives and reminders. StartProfile adds the component and runs a frame, after which
 * CurrentUser::main() holds the profile. Page events sent through UIAssistant::onShowPage then
 * drive the saves, and the results are read from the preferences. Whatever depends on trusted time
 * waits until the clock has its answer, so the tests choose between KnownClock and a StartClock
 * that is answered later or not at all. The last tests check how the settings with the start
 * inventory and refill time are read.
 */
#include "core/session/SessionInfo.h"
#include "core/ui/UIAssistant.h"
#include "meta/ClockTestKit.h"
#include "support/LogCapture.h"
#include "support/ParamName.h"

#include <gtest/gtest.h>

namespace {

using namespace clock_test;
using Tessal::GameCore::UIAssistant;
using Tessal::GameCore::UIPage;

class Profile : public ClockTest {
protected:
    // Stored preferences must be in place before this call, because the profile is read while the
    // component starts.
    ProfileAssistant& StartProfile() {
        auto& profile = engine.world().CreateObject("Profile").AddComponent<ProfileAssistant>();
        Frames(1);
        return profile;
    }
    // The tags are what the tests vary: a page tagged SAVE also stamps the time, while an untagged
    // one just saves.
    static UIPage Page(std::vector<std::string> tags) {
        UIPage page;
        page.name = "Page";
        page.tags = std::move(tags);
        return page;
    }
    std::string Stored() { return engine.prefs().GetString(UserUtils::userSaveKey); }
};

// Before the server answers, the life task is waiting, since it can't work out a due time. The
// answer and one more frame move it into the schedule, and with two lives held the next one is due
// 30 minutes after the server time.
TEST_F(Profile, StartingMakesTheStoredProfileCurrentAndHandsItsTasksToTheClock) {
    engine.prefs().SetString(
        UserUtils::userSaveKey,
        "<user name=\"Ann\"><inventory><item item=\"1\" count=\"2\"/></inventory></user>");
    StartClock();
    StartProfile();
    ASSERT_TRUE(CurrentUser::main());
    EXPECT_EQ(CurrentUser::main()->name, "Ann");
    EXPECT_TRUE(TrueTime::IsWaiting(*CurrentUser::main()->lifeSystem));
    Answer(kServerTime);
    Frames(1);
    EXPECT_TRUE(TrueTime::IsScheduled(*CurrentUser::main()->lifeSystem));
    EXPECT_EQ(Lives().nextLifeTime, kServerTime + 30min);
}

// Saving and stamping are separate: each page shown here stores the profile, but lastSave changes
// only on a SAVE page and only when the limiter allows it.
TEST_F(Profile, EveryPageShownSavesAndASavePageStampsTheTrustedTimeAtMostEveryThreeSeconds) {
    KnownClock();
    StartProfile();
    CurrentUser::main()->name = "changed";
    UIAssistant::onShowPage.Invoke(Page({}));
    EXPECT_NE(Stored().find("name=\"changed\""), std::string::npos);
    EXPECT_FALSE(CurrentUser::main()->lastSave);
    // The limiter is shared static state, so a fresh one is set to make the first SAVE page
    // certain to stamp.
    ProfileAssistant::saveAccess = SaveLimiter(3.0);
    // SAVE comes second here, so the tag has to be found anywhere in the list.
    UIAssistant::onShowPage.Invoke(Page({"SOUNDTRACK", "SAVE"}));
    EXPECT_EQ(CurrentUser::main()->lastSave, Now());
    Pass(1s);
    Frames(60);
    UIAssistant::onShowPage.Invoke(Page({"SAVE"}));
    EXPECT_EQ(CurrentUser::main()->lastSave, Now() - 1s) << "within three seconds of the last stamp";
    // Now() has moved one second since the first stamp, so the limiter counts frame time rather
    // than trusted time. The two calls make 60 + 121 = 181 frames, just over three seconds at
    // sixty frames a second.
    Frames(121);
    UIAssistant::onShowPage.Invoke(Page({"SAVE"}));
    EXPECT_EQ(CurrentUser::main()->lastSave, Now());
    EXPECT_NE(Stored().find("lastSave=\"" + std::to_string(Now().Ticks()) + "\""), std::string::npos);
}

// An unknown clock holds back the stamp but not the save. While isConnecting is set, even the save
// is skipped, so the changed name does not reach the store.
TEST_F(Profile, NoStampWhileTheClockIsUnknownAndNoSaveWhileConnecting) {
    StartClock();
    ProfileAssistant& profile = StartProfile();
    ProfileAssistant::saveAccess = SaveLimiter(3.0);
    UIAssistant::onShowPage.Invoke(Page({"SAVE"}));
    EXPECT_FALSE(CurrentUser::main()->lastSave);
    EXPECT_TRUE(engine.prefs().HasKey(UserUtils::userSaveKey));
    profile.isConnecting = true;
    CurrentUser::main()->name = "not yet";
    UIAssistant::onShowPage.Invoke(Page({}));
    EXPECT_EQ(Stored().find("not yet"), std::string::npos);
}

// The component reads the real device time somewhere between the two samples, so each reminder is
// checked against a range. The third one, for example, is due 72 hours and 24 seconds after the
// start.
TEST_F(Profile, SchedulesThreeRemindersThreeDaysOnTwelveSecondsApart) {
    const DateTime before = DateTime::UtcNow();
    StartProfile();
    const DateTime after = DateTime::UtcNow();
    for (int i = 1; i <= 3; ++i) {
        const std::string name = "IMissYou" + std::to_string(i);
        ASSERT_TRUE(notifications->scheduled.contains(name)) << name;
        const LocalNotification& n = notifications->scheduled.at(name);
        EXPECT_GE(n.fireAt, before + 72h + 12s * (i - 1));
        EXPECT_LE(n.fireAt, after + 72h + 12s * (i - 1));
        EXPECT_EQ(n.title, "notifications/i-miss-you-title");
        EXPECT_EQ(n.text, "notifications/i-miss-you-message" + std::to_string(i));
    }
}

// The old profile is saved first, so that there is something stored to forget. The clock is known,
// so the new profile's life task must be back in the schedule as soon as ClearData returns.
TEST_F(Profile, ClearDataForgetsTheProfileAndTheSavedSession) {
    KnownClock();
    StartProfile();
    CurrentUser::main()->name = "old";
    CurrentUser::main()->Save();
    engine.prefs().SetString(Tessal::GameCore::SessionInfo::sessionSaveKey, "<session/>");
    ProfileAssistant::main()->ClearData();
    // The new profile's daily spin saves its first pending spin at once: what is stored is the new one.
    if (engine.prefs().HasKey(UserUtils::userSaveKey)) {
        // The key may be absent or present after clearing; if it is present, it must hold the new,
        // unnamed profile.
        EXPECT_EQ(UserUtils::Parse(engine.prefs().GetString(UserUtils::userSaveKey))->name, "");
    }
    EXPECT_FALSE(engine.prefs().HasKey(Tessal::GameCore::SessionInfo::sessionSaveKey));
    EXPECT_EQ(CurrentUser::main()->name, "");
    EXPECT_TRUE(TrueTime::IsScheduled(*CurrentUser::main()->lifeSystem));
}

// A grant asked for while the time is unknown returns false and leaves the count at 1. Once the
// clock has its answer, an unlimited hour ends one hour from now and also fills the lives up to 5.
TEST_F(Profile, LivesGrantsWaitForTheClock) {
    StartClock();
    StartProfile();
    CurrentUser::main()->Set(ItemID::life, 1);
    EXPECT_FALSE(ProfileAssistant::main()->RefuelLives());
    EXPECT_FALSE(ProfileAssistant::main()->SetUnlimitedLivesDay());
    EXPECT_EQ(LifeCount(), 1);
    Answer(kServerTime);
    Frames(1);
    EXPECT_TRUE(ProfileAssistant::main()->SetUnlimitedLivesHour());
    EXPECT_EQ(Lives().unlimitedLivesEnd, Now() + 1h);
    EXPECT_EQ(LifeCount(), 5);
}

struct SettingsCase {
    const char* name;
    const char* xml;
    bool valid;
};

class ProfileSettings : public ::testing::TestWithParam<SettingsCase> {};

// Loading is all or nothing. The values set first, one item and 30, differ from those in the good
// file, so a partial load would show. BadCount, for instance, carries a valid refill time of 12,
// yet 30 must remain.
TEST_P(ProfileSettings, AreReadOrLeftAsTheyWere) {
    ProfileAssistant::firstStartInventory = {{ItemID::coin, 9}};
    ProfileAssistant::refilling_time = 30;
    testing_support::LogCapture log;
    EXPECT_EQ(ProfileAssistant::LoadSettings(GetParam().xml, "Profile.xml"), GetParam().valid);
    if (GetParam().valid) {
        // Two items, not three: the loaded list replaces the earlier one and keeps the order of
        // the file.
        ASSERT_EQ(ProfileAssistant::firstStartInventory.size(), 2u);
        EXPECT_EQ(ProfileAssistant::firstStartInventory[1].type, ItemID::lifeslot);
        EXPECT_EQ(ProfileAssistant::firstStartInventory[1].initialCount, 4);
        EXPECT_EQ(ProfileAssistant::refilling_time, 12);
    } else {
        EXPECT_EQ(ProfileAssistant::firstStartInventory.size(), 1u);
        EXPECT_EQ(ProfileAssistant::refilling_time, 30);
        EXPECT_TRUE(log.Contains("profile settings Profile.xml", engine::LogLevel::Error));
    }
}

// Each bad text breaks one thing: the XML itself, an item name, a count, or the refill time, which
// has no default.
INSTANTIATE_TEST_SUITE_P(
    Files, ProfileSettings,
    ::testing::Values(
        SettingsCase{"Good",
                     "<Profile refillingTime='12'><Item type='life' count='4'/><Item type='lifeslot' "
                     "count='4'/></Profile>",
                     true},
        SettingsCase{"NotXml", "<Profile", false},
        SettingsCase{"UnknownItem", "<Profile refillingTime='12'><Item type='lives' count='4'/></Profile>",
                     false},
        SettingsCase{"BadCount", "<Profile refillingTime='12'><Item type='life' count='four'/></Profile>",
                     false},
        SettingsCase{"NoRefillTime", "<Profile><Item type='life' count='4'/></Profile>", false}),
    testing_support::ByName{});

// Reads the real settings from the resource directory. An item missing there would not stop the
// game but would count as zero, so the list is checked here by name.
TEST(ShippedProfileSettings, ListEveryItemTheGameReads) {
    engine::Resources resources(TESSAL_RESOURCE_DIR);
    ASSERT_TRUE(ProfileAssistant::LoadSettings(resources));
    for (ItemID item :
         {ItemID::coin, ItemID::life, ItemID::lifeslot, ItemID::extramoves, ItemID::paint, ItemID::surprise,
          ItemID::pearl, ItemID::spin, ItemID::glove, ItemID::firework, ItemID::tornado})
        EXPECT_TRUE(std::any_of(ProfileAssistant::firstStartInventory.begin(),
                                ProfileAssistant::firstStartInventory.end(),
                                [&](const auto& i) { return i.type == item; }))
            << ToString(item);
    EXPECT_GE(ProfileAssistant::refilling_time, 1);
}

} // namespace

// The reward features' buttons on the level screen: what each shows over a scripted clock, and in
// the running game the row under the god bar, a double tap on each button and the review picture
// build/screenshots/retention/entry-points.png.

#include "../retention/RewardScreensGameKit.h"
#include "meta/MissionClockKit.h"

#include "app/god/GizaProgressMeta.h"
#include "app/level/LevelScreenFrame.h"
#include "app/level/RewardEntriesMeta.h"
#include "app/level/RewardEntryLooks.h"
#include "app/popups/BackPressHandler.h"
#include "app/retention/Popup3DayMission.h"
#include "app/retention/PopupDailyReward.h"
#include "app/retention/PopupSpinWheel.h"
#include "cashout/ServerTimeHelper.h"
#include "engine/ui/RectTransform.h"
#include "meta/CurrentUser.h"
#include "meta/LocalDay.h"
#include "meta/MissionHelper.h"
#include "support/EngineFixture.h"
#include "support/ParamName.h"

#include <gtest/gtest.h>

namespace {

using namespace Quorvin;
using engine::DateTime;

// 2026-03-05 12:00 on the device's local clock.
const DateTime kEntryNoon = *DateTime::FromTicks(639'079'632'000'000'000) + std::chrono::days(4);
// A day stamp of the form year, month, day in one integer. The cases add or subtract at most
// three, which stays within March, so plain arithmetic gives real neighbouring dates: minus 1 is
// 20260304.
constexpr int kEntryToday = 20260305;

// One moment of the player's rewards: what is stored, how long this run has played, how far the
// mission has gone.
struct EntryCase {
    const char* name;
    // Days signed so far; at seven the button is done, whatever the stamp says.
    int signedDays = 0;
    int signedOn = 0; // the sign-in's period stamp; 0: never signed
    // The stored seconds count only if the date beside them is today; 5,000 seconds from yesterday
    // are worth nothing.
    int onlineDate = 0, onlineSeconds = 0;
    // The index starts at zero, so 0 with today's date means the first reward is taken and 3 means
    // all four are. With no claim date, an index of 0 means nothing has been taken.
    int claimDate = 0, claimedIndex = 0;
    double runSeconds = 0;
    std::optional<int64_t> missionAgo = std::nullopt; // seconds since the mission started; none: not started
    bool missionTasksDone = false, missionWithdrawn = false;
    // Each look is the button's text followed by its badge; an empty badge means none is shown.
    EntryLook daily = {}, online = {}, mission = {};
};
// GoogleTest finds this by its name and prints the case's name in messages instead of the raw
// bytes of the struct.
void PrintTo(const EntryCase& c, std::ostream* os) {
    *os << c.name;
}

class EntryLooks : public mission_clock::MissionClockTest, public testing::WithParamInterface<EntryCase> {
protected:
    // Starts the scripted clock at noon, which leaves exactly twelve hours to midnight.
    EntryLooks() : MissionClockTest(kEntryNoon) {}
};

TEST_P(EntryLooks, EachButtonShowsItsCountdownAndBadge) {
    const EntryCase& c = GetParam();
    engine::PrefStore& secure = engine.securePrefs();
    secure.SetInt("signed_day", c.signedDays);
    // Written only when there is a stamp, so the fresh install is tested with the key missing and
    // not with a stored zero.
    if (c.signedOn) secure.SetInt("tr_last_claim_timestamp_DailyReward", c.signedOn);
    secure.SetInt("or_last_online_date", c.onlineDate);
    secure.SetInt("or_online_time", c.onlineSeconds);
    secure.SetInt("or_claim_date", c.claimDate);
    secure.SetInt("or_claimed_index", c.claimedIndex);
    if (c.missionAgo) {
        // Started then, opened again now.
        device = kEntryNoon - std::chrono::seconds(*c.missionAgo);
        // The first call, made with the clock set back, starts the mission at that earlier moment.
        // The second, at noon, finds it already started and works out how far it has got. With
        // 86,460 seconds between them the mission is one minute into its second day.
        MissionHelper::init();
        device = kEntryNoon;
        MissionHelper::init();
    }
    // Raises the stored progress of every task on all the mission days to its target. This comes
    // after init, so that the progress is added to a mission already under way.
    if (c.missionTasksDone)
        for (int32_t d = 0; d < MissionHelper::kDays; ++d)
            for (const TaskInfo& task : MissionHelper::listDailyMission[static_cast<size_t>(d)].tasks)
                secure.SetInt(MissionHelper::progressKey(task.type, d), task.value);
    // Marks the reward as paid out. The state goes before the finished tasks, so the button reads
    // "Done" with no badge.
    if (c.missionWithdrawn) MissionHelper::set3DayMissionProgressEnum(MissionProgressEnum::Done);

    // The sign-in compares the stamp with today's date. An earlier stamp offers the next sign-in,
    // while today's or a later one counts down to midnight, so setting the clock back does not
    // earn another. Seven signed days give "Done" even with an old stamp.
    EXPECT_EQ(DailyEntryLook(secure, device), c.daily);
    // The first reward is due at 300 seconds. Up to a minute left is shown in seconds, and
    // anything longer in minutes rounded up: 241 played leaves 59 and shows 00:59, 240 leaves 60
    // and shows 01:00, 239 leaves 61 and shows "2 min". A claim date of today or later decides
    // what is next, and a future one blocks claiming until tomorrow.
    EXPECT_EQ(OnlineEntryLook(secure, device, c.runSeconds), c.online);
    // The mission counts down the current day of its own, measured from its start and not from
    // midnight: an hour in leaves 23:00:00, and a day and a minute in leaves 23:59:00. The badge
    // appears when the tasks are done but the reward is not yet withdrawn. Three full days after
    // the start it has ended.
    EXPECT_EQ(MissionEntryLook(), c.mission);
}

// The expectations shared by many rows. A row about one button still states the other two, so a
// stored value that leaks into the wrong button fails the test.
const EntryLook kSignNow{"Sign in", "!"};
// From noon to midnight.
const EntryLook kToMidnight{"12:00:00", ""};
// The full 300 seconds, with nothing played yet.
const EntryLook kFirstOnline{"5 min", ""};
// The mission has not been started, so there is no day to count down.
const EntryLook kNoMission{"...", ""};

// The rows sit on the edges of the rules: a day before and after today's stamp, a second either
// side of the switch from minutes to seconds, and exactly three days for the end of the mission.
// Keep both sides of an edge when changing a limit.
INSTANTIATE_TEST_SUITE_P(ScriptedClock, EntryLooks,
                         testing::Values(EntryCase{.name = "FreshInstallSignsAndWaitsFiveMinutes",
                                                   .daily = kSignNow,
                                                   .online = kFirstOnline,
                                                   .mission = kNoMission},
                                         EntryCase{.name = "SignedTodayCountsDownToMidnight",
                                                   .signedDays = 1,
                                                   .signedOn = kEntryToday,
                                                   .daily = kToMidnight,
                                                   .online = kFirstOnline,
                                                   .mission = kNoMission},
                                         EntryCase{.name = "SignedYesterdaySignsAgain",
                                                   .signedDays = 3,
                                                   .signedOn = kEntryToday - 1,
                                                   .daily = kSignNow,
                                                   .online = kFirstOnline,
                                                   .mission = kNoMission},
                                         EntryCase{.name = "ClockSetBackBehindTheLastSignInWaits",
                                                   .signedDays = 3,
                                                   .signedOn = kEntryToday + 1,
                                                   .daily = kToMidnight,
                                                   .online = kFirstOnline,
                                                   .mission = kNoMission},
                                         EntryCase{.name = "AllSevenSignedIsDone",
                                                   .signedDays = 7,
                                                   .signedOn = kEntryToday - 3,
                                                   .daily = {"Done", ""},
                                                   .online = kFirstOnline,
                                                   .mission = kNoMission},
                                         EntryCase{.name = "FiveMinutesPlayedThisRunClaims",
                                                   .runSeconds = 300,
                                                   .daily = kSignNow,
                                                   .online = {"Claim", "!"},
                                                   .mission = kNoMission},
                                         EntryCase{.name = "OneMinuteShortOfTheFirst",
                                                   .runSeconds = 241,
                                                   .daily = kSignNow,
                                                   .online = {"00:59", ""},
                                                   .mission = kNoMission},
                                         EntryCase{.name = "SixtyOneSecondsShortShowsTwoMinutes",
                                                   .runSeconds = 239,
                                                   .daily = kSignNow,
                                                   .online = {"2 min", ""},
                                                   .mission = kNoMission},
                                         EntryCase{.name = "TheLastMinuteCountsSeconds",
                                                   .runSeconds = 240,
                                                   .daily = kSignNow,
                                                   .online = {"01:00", ""},
                                                   .mission = kNoMission},
                                         EntryCase{.name = "FirstTakenCountsToTheNext",
                                                   .onlineDate = kEntryToday,
                                                   .onlineSeconds = 500,
                                                   .claimDate = kEntryToday,
                                                   .claimedIndex = 0,
                                                   .daily = kSignNow,
                                                   .online = {"2 min", ""},
                                                   .mission = kNoMission},
                                         EntryCase{.name = "YesterdaysPlayCountsNothingToday",
                                                   .onlineDate = kEntryToday - 1,
                                                   .onlineSeconds = 5000,
                                                   .claimDate = kEntryToday - 1,
                                                   .claimedIndex = 3,
                                                   .daily = kSignNow,
                                                   .online = kFirstOnline,
                                                   .mission = kNoMission},
                                         EntryCase{.name = "AllFourTakenWaitsForTomorrow",
                                                   .onlineDate = kEntryToday,
                                                   .onlineSeconds = 1500,
                                                   .claimDate = kEntryToday,
                                                   .claimedIndex = 3,
                                                   .daily = kSignNow,
                                                   .online = {"Tomorrow", ""},
                                                   .mission = kNoMission},
                                         EntryCase{.name = "ClaimDayInTheFutureWaitsForTomorrow",
                                                   .claimDate = kEntryToday + 2,
                                                   .daily = kSignNow,
                                                   .online = {"Tomorrow", ""},
                                                   .mission = kNoMission},
                                         EntryCase{.name = "MissionAnHourInCountsDownTheDay",
                                                   .missionAgo = 3600,
                                                   .daily = kSignNow,
                                                   .online = kFirstOnline,
                                                   .mission = {"23:00:00", ""}},
                                         EntryCase{
                                             .name = "MissionSecondDayWithEveryTaskDoneWaitsToBeWithdrawn",
                                             .missionAgo = 86400 + 60,
                                             .missionTasksDone = true,
                                             .daily = kSignNow,
                                             .online = kFirstOnline,
                                             .mission = {"23:59:00", "!"}},
                                         EntryCase{.name = "MissionPastItsThirdDayHasEnded",
                                                   .missionAgo = 3 * 86400,
                                                   .daily = kSignNow,
                                                   .online = kFirstOnline,
                                                   .mission = {"Ended", ""}},
                                         EntryCase{.name = "MissionWithdrawnIsDone",
                                                   .missionAgo = 2 * 86400,
                                                   .missionTasksDone = true,
                                                   .missionWithdrawn = true,
                                                   .daily = kSignNow,
                                                   .online = kFirstOnline,
                                                   .mission = {"Done", ""}}),
                         testing_support::ByName{});

// The wheel's countdown arrives as finished text and is passed on unchanged; the spins held become
// the badge. Zero spins give an empty badge, not a "0".
TEST(WheelEntry, ShowsTheSpinsHeldAndTheFreeSpinsCountdown) {
    EXPECT_EQ(WheelEntryLook(2, "03:15:00"), (EntryLook{"03:15:00", "2"}));
    EXPECT_EQ(WheelEntryLook(0, "..."), (EntryLook{"...", ""}));
}

// The row in the running game.
class EntryRow : public reward_screens::RewardScreensGame {
protected:
    // Null when the level screen has no row, which the tests assert against before using it.
    RewardEntriesMeta* Row() {
        auto rows = Engine().world().FindObjectsOfType<RewardEntriesMeta>();
        return rows.empty() ? nullptr : rows.front();
    }
    engine::ui::Rect Bounds(engine::GameObject& o) { return engine::ui::RectTransformOf(o).UiBounds(); }
    // All four comparisons are strict, so panels that merely touch along an edge are not counted
    // as overlapping.
    static bool Overlap(const engine::ui::Rect& a, const engine::ui::Rect& b) {
        return a.x < b.max().x && b.x < a.max().x && a.y < b.max().y && b.y < a.max().y;
    }
};

// Compares the buttons' rectangles with the screen's other panels and with each other, then reads
// what three of the buttons show and takes the review picture.
TEST_F(EntryRow, SitsBetweenTheGodBarAndTheBoardClearOfTheOtherPanels) {
    RewardEntriesMeta* row = Row();
    ASSERT_NE(row, nullptr);
    // Brings the layout up to date first, so that the bounds read below are the final ones.
    Engine().Service<engine::ui::UiSystem>().Layout();
    std::vector<engine::ui::Rect> buttons;
    for (const char* name : RewardEntriesMeta::kNames)
        buttons.push_back(Bounds(*Under(row->gameObject(), std::string("Button") + name)));
    // Keeps a label beside each rectangle so that a failure can say which panel was hit.
    std::vector<std::pair<std::string, engine::ui::Rect>> others;
    auto frames = Engine().world().FindObjectsOfType<LevelScreenFrame>();
    ASSERT_EQ(frames.size(), 1u);
    others.emplace_back("top bar", Bounds(*frames[0]->topBar));
    others.emplace_back("booster shelf", Bounds(*frames[0]->bottomBar));
    for (const char* name : {"GizaProgress", "GiftPPPlace", "GiftAMPlace"}) {
        // Looked up by object name, so renaming one of these objects stops the test here instead
        // of silently dropping a comparison.
        engine::GameObject* o = Named(name);
        ASSERT_NE(o, nullptr) << name;
        others.emplace_back(name, Bounds(*o));
    }
    // The buttons were collected in the order of kNames, so the same index gives both the
    // rectangle and its name.
    for (size_t i = 0; i < buttons.size(); ++i) {
        for (const auto& [what, rect] : others)
            EXPECT_FALSE(Overlap(buttons[i], rect)) << RewardEntriesMeta::kNames[i] << " over the " << what;
        // Starts after i, which compares each pair once and never a button with itself.
        for (size_t j = i + 1; j < buttons.size(); ++j)
            EXPECT_FALSE(Overlap(buttons[i], buttons[j])) << RewardEntriesMeta::kNames[i];
    }
    // What the buttons show on a fresh install with no trusted clock and no mission started.
    EXPECT_EQ(row->shown(RewardEntriesMeta::Wheel), (EntryLook{"...", "1"})) << "the start inventory's spin";
    // Nothing has been signed on a fresh install, so the button offers the first day at once and
    // needs no trusted clock for it.
    EXPECT_EQ(row->shown(RewardEntriesMeta::Daily), (EntryLook{"Sign in", "!"}));
    EXPECT_EQ(row->shown(RewardEntriesMeta::Mission), (EntryLook{"...", ""}));
    Shot("entry-points.png");
}

// Ties a button's object name to the name under which the popup it opens is cached.
struct EntryTapCase {
    const char* name;
    const char* button;
    const char* popup;
};
void PrintTo(const EntryTapCase& c, std::ostream* os) {
    *os << c.name;
}
// Each case starts the game again, so no popup is left in the cache from the button before.
class EntryDoubleTap : public EntryRow, public testing::WithParamInterface<EntryTapCase> {};

TEST_P(EntryDoubleTap, OpensItsPopupOnce) {
    const EntryTapCase& c = GetParam();
    RewardEntriesMeta* row = Row();
    ASSERT_NE(row, nullptr);
    // Other parts of the game may already listen for the back key, so the test checks for one more
    // entry and not for a fixed number.
    const size_t listenersBefore = BackPressHandler::listeners.size();
    TapOn(row->gameObject(), c.button);
    // Follows before the 40 frames that let the popup finish opening, so the button has to ignore
    // a tap while its popup is on the way.
    TapOn(row->gameObject(), c.button);
    Frames(40);
    CanvasGlobal* global = CanvasGlobal::instance();
    // Popups are kept in a cache under their names. The entry found here is used again below,
    // since closing deactivates the popup and leaves it in the cache.
    auto it = global->GOCache.find(c.popup);
    ASSERT_NE(it, global->GOCache.end()) << c.popup;
    EXPECT_TRUE(it->second->activeInHierarchy());
    // A second popup on top of the first would bring its own dim background and its own back-key
    // entry, so these two counts catch a duplicate that the lookup by name would miss.
    EXPECT_EQ(DimBackgrounds(), 1) << "one popup, one dim background";
    EXPECT_EQ(BackPressHandler::listeners.size(), listenersBefore + 1) << "one back-key entry";
    // The back key closes it, and the button opens it again.
    it->second->GetComponent<Popup>()->Close();
    // Gives the popup time to finish closing; only then is it expected to be inactive.
    Frames(40);
    EXPECT_FALSE(it->second->activeInHierarchy());
    // Whatever held back the second tap must be released when the popup closes, or the button
    // would work just once in a level.
    TapOn(row->gameObject(), c.button);
    Frames(40);
    // The same cached object has to become active again.
    EXPECT_TRUE(it->second->activeInHierarchy());
}

// Four buttons lead to three popups: the daily sign-in and the online reward share
// PopupDailyReward.
INSTANTIATE_TEST_SUITE_P(Buttons, EntryDoubleTap,
                         testing::Values(EntryTapCase{"Wheel", "ButtonWheel", "PopupSpinWheel"},
                                         EntryTapCase{"Daily", "ButtonDaily", "PopupDailyReward"},
                                         EntryTapCase{"Online", "ButtonOnline", "PopupDailyReward"},
                                         EntryTapCase{"Mission", "ButtonMission", "Popup3DayMission"}),
                         testing_support::ByName{});

} // namespace

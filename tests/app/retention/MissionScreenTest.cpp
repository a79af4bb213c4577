// The three-day mission popup in the running game, with the review picture
// build/screenshots/retention/mission.png: the first day's tasks, its countdown and the
// withdrawal ticker.

#include "../RunningGame.h"

#include "ads/AdManager.h"
#include "app/popups/CanvasGlobal.h"
#include "app/popups/Dialog.h"
#include "app/popups/Toast.h"
#include "app/retention/Popup3DayMission.h"
#include "cashout/RdmHelper.h"
#include "engine/render/Graphics.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "meta/CashClaim.h"
#include "meta/CoinHelper.h"
#include "meta/MissionHelper.h"
#include "platform/HouseAdSdk.h"

#include <gtest/gtest.h>

using namespace Quorvin;

namespace {

// Searches depth first, testing the root before its children, and returns the first match. With
// duplicate names the earlier branch wins.
engine::GameObject* FindMissionPart(engine::GameObject& root, const std::string& name) {
    if (root.name() == name) return &root;
    for (engine::Transform* child : root.transform().children())
        if (engine::GameObject* found = FindMissionPart(child->gameObject(), name)) return found;
    return nullptr;
}

class MissionScreen : public game_app_testing::RunningGame {
protected:
    // The cash-out flag is global, so each test starts from a known value. The mission is started
    // only if the game's own start-up has not already begun one.
    void SetUp() override {
        RunningGame::SetUp();
        RdmHelper::isRdmEnabled = false;
        if (!MissionHelper::is3DayMissionStarted) MissionHelper::init();
        ASSERT_TRUE(MissionHelper::is3DayMissionStarted);
    }
    void TearDown() override {
        // The collector is global and may hold a lambda that refers to a finished test's locals,
        // so it is dropped before anything else can call it.
        cashCollector = nullptr;
        RdmHelper::isRdmEnabled = false;
        RunningGame::TearDown();
    }
    engine::PrefStore& Secure() { return app->engine().securePrefs(); }
    Popup3DayMission& Open() {
        auto* popup = dynamic_cast<Popup3DayMission*>(CanvasGlobal::showPopup3DayMission());
        EXPECT_NE(popup, nullptr);
        Frames(40);
        return *popup;
    }
    std::string Text(Popup3DayMission& popup, const char* name) {
        return game_app_testing::TextOf(popup.gameObject(), name);
    }
    // A part that is absent counts as not shown, the same as one that is hidden. activeInHierarchy
    // also makes it false when a parent is switched off.
    bool Shown(Popup3DayMission& popup, const std::string& name) {
        engine::GameObject* found = FindMissionPart(popup.gameObject(), name);
        return found && found->activeInHierarchy();
    }
    // Empty both when there is no toast and when one exists but is no longer showing, so old text
    // is not mistaken for a new message.
    std::string ToastText() {
        Toast* toast = CanvasGlobal::instance()->toast.get();
        return toast && toast->showing() ? toast->textMessage->text() : "";
    }
    // Writes straight to the stored counters of all three days, which spares the test from living
    // through them. Each count is one past its target, so completion must accept more than the
    // exact number.
    void CompleteEverything() {
        for (int d = 0; d < 3; ++d)
            for (const TaskInfo& task : MissionHelper::listDailyMission[static_cast<size_t>(d)].tasks)
                Secure().SetInt(MissionHelper::progressKey(task.type, d), task.value + 1);
    }
};

TEST_F(MissionScreen, ShowsTodaysTasksTheCountdownAndTheTicker) {
    // One task is left short and the other overshoots: 2 of 3 puzzles stays open, while 9 jars
    // against a target of 8 is done and must read 8 / 8.
    MissionHelper::increaseTaskProgress(MissionType::GodPuzzle, 2);
    MissionHelper::increaseTaskProgress(MissionType::BlueJar, 9);
    Popup3DayMission& popup = Open();
    Frames(120); // the ticker's entries cross the line
    EXPECT_EQ(Text(popup, "TextTask0"), "Complete 3 God Puzzles");
    EXPECT_EQ(Text(popup, "TextTaskProgress0"), "2 / 3");
    EXPECT_EQ(Text(popup, "TextTaskProgress1"), "8 / 8") << "progress past the target shows the target";
    EXPECT_FALSE(Shown(popup, "IconTaskDone0"));
    EXPECT_TRUE(Shown(popup, "IconTaskDone1"));
    EXPECT_TRUE(Shown(popup, "TextCountdown0"));
    EXPECT_FALSE(Shown(popup, "TextCountdown1"));
    // The day starts with 24 hours and some seconds have gone by, so the hours already read 23.
    EXPECT_EQ(Text(popup, "TextCountdown0").substr(0, 3), "23:");
    EXPECT_EQ(Text(popup, "TextCoinAmount"), "1,000,000");
    EXPECT_NE(Text(popup, "TickerEntry0"), "") << "the ticker runs";
    EXPECT_TRUE(Shown(popup, "NodeWithdrawNegative"));
    game_app_testing::ReviewShot(app->engine(), std::filesystem::path("retention") / "mission.png");

    // Index 2 is still in the future on the first day: the tap only explains itself with a toast
    // and leaves the selection on day 0.
    TapOn(popup.gameObject(), "GroupDailyTask2");
    Frames(2);
    EXPECT_EQ(ToastText(), Popup3DayMission::kWaitToast);
    EXPECT_EQ(popup.selectedDay, 0);
    TapOn(popup.gameObject(), "NodeWithdraw");
    Frames(2);
    EXPECT_EQ(ToastText(), Popup3DayMission::kNotCompletedToast);
}

TEST_F(MissionScreen, WithCashOutOffTheFinishedMissionPaysItsCoinsOnce) {
    CompleteEverything();
    Popup3DayMission& popup = Open();
    EXPECT_TRUE(Shown(popup, "NodeWithdrawPositive"));
    const int64_t before = CoinHelper::coins;
    TapOn(popup.gameObject(), "NodeWithdraw");
    // Called directly, so the second press reaches the handler whatever the first one did to the
    // button. The balance below must rise by one payment only.
    popup.onClickButtonWithdraw(); // a double tap
    Frames(2);
    EXPECT_EQ(CoinHelper::coins, before + Popup3DayMission::COIN_AMOUNT_REDEEM);
    EXPECT_EQ(MissionHelper::get3DayMissionProgressEnum(), MissionProgressEnum::Done);
    // The popup has to be gone before the mission button is pressed, or the last check could not
    // tell a leftover popup from a newly opened one.
    Frames(200);
    app->engine().world().CreateObject("MissionButton").AddComponent<ThreeDaysMissionMeta>().onClick();
    Frames(2);
    EXPECT_EQ(ToastText(), ThreeDaysMissionMeta::kDoneToast);
    EXPECT_FALSE(CanvasGlobal::instance()->isAlreadyShown<Popup3DayMission>());
}

TEST_F(MissionScreen, WithCashOutOnTheMissionIsDoneOnlyOnceItsCashIsPaid) {
    RdmHelper::isRdmEnabled = true;
    std::vector<std::string> asked;
    std::function<void(CashOutcome)> answer;
    // Stands in for the payout card: it records the request and keeps the callback, so the test
    // decides when and how each request ends.
    cashCollector = [&](Currency c, const std::string& name, std::function<void(CashOutcome)> done) {
        EXPECT_EQ(c, Currency::PayPal);
        asked.push_back(name);
        answer = std::move(done);
    };
    CompleteEverything();
    Popup3DayMission& popup = Open();
    EXPECT_TRUE(Shown(popup, "GroupCashIntro"));
    EXPECT_FALSE(Shown(popup, "GroupCoinIntro"));
    popup.onClickButtonWithdraw();
    popup.onClickButtonWithdraw(); // while the card is up
    // Two presses, one request: while an answer is outstanding, another press asks for nothing.
    ASSERT_EQ(asked, std::vector<std::string>{"FixTaskPP"});
    answer(CashOutcome::Declined);
    EXPECT_EQ(MissionHelper::get3DayMissionProgressEnum(), MissionProgressEnum::InProgress);
    // A declined or failed request leaves the mission in progress and lets the player ask again.
    // The three answers below therefore make three requests in all: declined, failed, paid.
    popup.onClickButtonWithdraw();
    answer(CashOutcome::Failed);
    EXPECT_EQ(MissionHelper::get3DayMissionProgressEnum(), MissionProgressEnum::InProgress);
    popup.onClickButtonWithdraw();
    answer(CashOutcome::Paid);
    EXPECT_EQ(MissionHelper::get3DayMissionProgressEnum(), MissionProgressEnum::Done);
    EXPECT_EQ(asked.size(), 3u);
}

// Two days in with the first day unfinished: the restore dialog, and the advert that brings the
// first day back.
class MissionRestore : public MissionScreen {
protected:
    // The base set-up starts the mission on day 0. Moving the clock offset by two days and running
    // init again then makes day 2 current, with day 0 left unfinished.
    void SetUp() override {
        MissionScreen::SetUp();
        // Nothing here is looked at: the advert's seconds go by undrawn.
        app->engine().Service<engine::Graphics>().drawEveryFrame = false;
        MissionHelper::setElapsedSecondOffset(2 * MissionHelper::kSecondsPerDay);
        MissionHelper::init();
        ASSERT_EQ(MissionHelper::currentDayIndex(), 2);
        // Distinct non-zero counts, 4 and 7, so a restore that cleared or mixed up the later days
        // would show.
        Secure().SetInt(MissionHelper::progressKey(MissionType::GodPuzzle, 1), 4);
        Secure().SetInt(MissionHelper::progressKey(MissionType::GodPuzzle, 2), 7);
        // Waits for the advert to load, for at most 720 frames, which is 12 seconds at 60 frames a
        // second. The assertion after it separates a load that never came from a failure in the
        // restore itself.
        for (int i = 0; i < 60 * 12 && !AdManager::isRewardedAdReady(app->engine()); ++i)
            Frames(1);
        ASSERT_TRUE(AdManager::isRewardedAdReady(app->engine()));
    }
    // With drawing off, the layout is not kept up to date, so it is run by hand before the tap
    // looks for its target.
    void TapOn(engine::GameObject& root, std::string_view name) {
        app->engine().Service<engine::ui::UiSystem>().Layout();
        RunningGame::TapOn(root, name);
    }
    // Withdrawing with a missed day behind is what raises the question. A dialog found in the
    // cache counts only while it is active, and null means that the question was not asked.
    Dialog* AskToRestore(Popup3DayMission& popup) {
        TapOn(popup.gameObject(), "NodeWithdraw");
        Frames(40);
        auto it = CanvasGlobal::instance()->GOCache.find("DialogTwoButton");
        if (it == CanvasGlobal::instance()->GOCache.end() || !it->second->activeInHierarchy()) return nullptr;
        return it->second->GetComponent<Dialog>();
    }
};

TEST_F(MissionRestore, AWatchedAdvertBringsTheMissedDayBackWithAFreshDay) {
    Popup3DayMission& popup = Open();
    Dialog* dialog = AskToRestore(popup);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(game_app_testing::TextOf(dialog->gameObject(), "TextTitle"), "Restore Tasks");
    TapOn(dialog->gameObject(), "ButtonRight"); // "Yes"
    EXPECT_EQ(MissionHelper::currentDayIndex(), 2) << "nothing before the advert has paid";
    // Runs past the advert's full reward time, with 1.5 seconds to spare for the reward to arrive
    // and the popup to refresh.
    app->engine().RunFor(HouseAdSettings{}.rewardSeconds + 1.5);
    EXPECT_EQ(MissionHelper::currentDayIndex(), 0);
    // The restored day gets a new allowance instead of what was left of the old one. The minute of
    // slack covers the time the test itself has run.
    EXPECT_GT(MissionHelper::secondsLeftOfDay(0), MissionHelper::kSecondsPerDay - 60) << "a fresh 24 hours";
    EXPECT_EQ(MissionHelper::getTaskProgress(MissionType::GodPuzzle, 1), 4) << "later days keep their counts";
    EXPECT_EQ(MissionHelper::getTaskProgress(MissionType::GodPuzzle, 2), 7);
    EXPECT_EQ(popup.selectedDay, 0) << "the restored day in front";
    EXPECT_TRUE(Shown(popup, "TextCountdown0"));
}

TEST_F(MissionRestore, NoThanksRestoresNothing) {
    Popup3DayMission& popup = Open();
    Dialog* dialog = AskToRestore(popup);
    ASSERT_NE(dialog, nullptr);
    TapOn(dialog->gameObject(), "ButtonLeft"); // "No, Thanks"
    app->engine().RunFor(1);
    EXPECT_FALSE(dialog->gameObject().activeInHierarchy());
    // Refusing leaves both the mission's day and the popup's selection where they were, on day 2.
    EXPECT_EQ(MissionHelper::currentDayIndex(), 2);
    EXPECT_EQ(popup.selectedDay, 2);
}

} // namespace

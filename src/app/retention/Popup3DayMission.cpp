/*
 * Runs the popup for the three-day mission: a tab for each day, three task rows that are refilled
 * for the selected day, and the withdrawal of the reward. MissionHelper holds the progress, and
 * refreshAll redraws the screen from it after a change and restarts the countdown. selectedDay
 * decides what the rows show, while pending_ blocks a second withdrawal until the cash callback
 * answers. Callbacks that can outlast the popup hold a checked reference and store mission results
 * without it.
 */
#include "app/retention/Popup3DayMission.h"

#include "app/popups/CanvasGlobal.h"
#include "app/popups/Dialog.h"
#include "app/popups/ItemNode.h"
#include "app/popups/LayoutBinding.h"
#include "cashout/RdmHelper.h"
#include "cashout/UIWhoWithdrew.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/text/NumberFormat.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "meta/CashClaim.h"
#include "meta/MissionHelper.h"

#include <algorithm>
#include <fmt/format.h>

namespace Quorvin {
namespace {

engine::Ref<engine::ui::Text> MissionText(LayoutBinding& layout, const std::string& name) {
    return layout.require<engine::ui::Text>(name).Self<engine::ui::Text>();
}

void SetMissionText(const engine::Ref<engine::ui::Text>& text, const std::string& value) {
    if (text) text->SetText(value);
}

std::string CountdownText(int64_t seconds) {
    // Time already run out shows as 00:00:00. 3725 seconds give 01:02:05, and hours are not
    // wrapped, so 90000 seconds give 25:00:00.
    const int64_t s = std::max<int64_t>(0, seconds);
    return fmt::format("{:02}:{:02}:{:02}", s / 3600, s / 60 % 60, s % 60);
}

} // namespace

bool ILvDailyTask::setData(int32_t dayIndex, size_t taskIndex) {
    // Both indexes must lie inside the mission table; refreshAll passes the clamped selected day
    // and the row's number.
    const TaskInfo& task = MissionHelper::listDailyMission[static_cast<size_t>(dayIndex)].tasks[taskIndex];
    const int32_t progress = MissionHelper::getTaskProgress(task.type, dayIndex);
    SetMissionText(textDescription, task.description);
    // Only the text is capped: progress 7 of 5 reads "5 / 5", while the test below uses the real
    // count.
    SetMissionText(textProgress, fmt::format("{} / {}", std::min(progress, task.value), task.value));
    const bool done = progress >= task.value;
    if (iconDone) iconDone->SetActive(done);
    return done;
}

bool GroupDailyTask::complete() const {
    return MissionHelper::isDayComplete(dayIndex);
}

void GroupDailyTask::refresh(bool selected) {
    if (nodeSelected) nodeSelected->setPositive(selected);
    if (iconComplete) iconComplete->SetActive(complete());
    // The countdown shows on the current day's tab alone, whichever tab is selected.
    const bool today = MissionHelper::currentDayIndex() == dayIndex;
    if (textCountdown) {
        textCountdown->gameObject().SetActive(today);
        if (today) textCountdown->SetText(CountdownText(MissionHelper::secondsLeftOfDay(dayIndex)));
    }
}

// The result is in money or in coins depending on the cash-out switch, so it means nothing without
// that switch.
int64_t Popup3DayMission::getAmountRedeem() {
    return RdmHelper::isRdmEnabled ? MONEY_AMOUNT_REDEEM : COIN_AMOUNT_REDEEM;
}

void Popup3DayMission::bind(LayoutBinding& layout) {
    Popup::bind(layout);
    for (int32_t d = 0; d < MissionHelper::kDays; ++d) {
        GroupDailyTask& tab =
            layout.require(fmt::format("GroupDailyTask{}", d)).AddComponent<GroupDailyTask>();
        tab.dayIndex = d;
        tab.nodeSelected = ItemNode::bind(layout, fmt::format("NodeTab{}", d).c_str()).Self<ItemNode>();
        tab.iconComplete = layout.require(fmt::format("IconTabComplete{}", d)).Self();
        tab.textCountdown = MissionText(layout, fmt::format("TextCountdown{}", d));
        tabs[static_cast<size_t>(d)] = tab.Self<GroupDailyTask>();
        // The day is captured by value, giving each tab its own index.
        layout.action(fmt::format("tab{}", d), [this, d] { onClickGroupTask(d); });
    }
    tasks.clear();
    // These rows belong to no fixed day; refreshAll fills them again whenever the selection
    // changes.
    for (size_t k = 0; k < 3; ++k) {
        ILvDailyTask& row = layout.require(fmt::format("ILvDailyTask{}", k)).AddComponent<ILvDailyTask>();
        row.textDescription = MissionText(layout, fmt::format("TextTask{}", k));
        row.textProgress = MissionText(layout, fmt::format("TextTaskProgress{}", k));
        row.iconDone = layout.require(fmt::format("IconTaskDone{}", k)).Self();
        tasks.push_back(row.Self<ILvDailyTask>());
    }
    nodeWithdraw = ItemNode::bind(layout, "NodeWithdraw").Self<ItemNode>();
    groupCashIntro = layout.require("GroupCashIntro").Self();
    groupCoinIntro = layout.require("GroupCoinIntro").Self();
    textCoinIntro = MissionText(layout, "TextCoinIntro");
    textCoinAmount = MissionText(layout, "TextCoinAmount");
    engine::GameObject& tickerLine = layout.require("Ticker");
    // Entries enter from the right and leave on the left: nothing shows outside the line.
    tickerLine.AddComponent<engine::ui::RectMask>();
    UIWhoWithdrewTicker& line = tickerLine.AddComponent<UIWhoWithdrewTicker>();
    for (int k = 0; k < 3; ++k)
        line.entries.push_back(layout.require(fmt::format("TickerEntry{}", k))
                                   .AddComponent<UIWhoWithdrew>()
                                   .Self<UIWhoWithdrew>());
    ticker = line.Self<UIWhoWithdrewTicker>();
    // Completion is checked at the press, not at binding, because tasks can be finished or
    // restored in between.
    layout.action("withdraw", [this] {
        if (MissionHelper::allTasksComplete())
            onClickButtonWithdraw();
        else
            onClickButtonWithdrawUncompleted();
    });
}

void Popup3DayMission::Open() {
    Popup::Open();
    // The day index runs past the last day once the mission's time is over; the last day is
    // selected then.
    selectDay(std::clamp(MissionHelper::currentDayIndex(), 0, MissionHelper::kDays - 1));
    if (ticker) ticker->showTicker();
    refreshAll();
}

void Popup3DayMission::refreshAll() {
    const bool cash = RdmHelper::isRdmEnabled;
    if (groupCashIntro) groupCashIntro->SetActive(cash);
    if (groupCoinIntro) groupCoinIntro->SetActive(!cash);
    SetMissionText(textCoinAmount, engine::FormatNumber(COIN_AMOUNT_REDEEM, "#,##0"));
    SetMissionText(
        textCoinIntro,
        fmt::format("You can redeem <size=40><color=#A63B4D>{}</color></size> coins when you complete "
                    "all tasks in 3 days",
                    engine::FormatNumber(COIN_AMOUNT_REDEEM, "#,##0")));
    for (size_t k = 0; k < tasks.size(); ++k)
        if (tasks[k]) tasks[k]->setData(selectedDay, k);
    for (const engine::Ref<GroupDailyTask>& tab : tabs)
        if (tab) tab->refresh(tab->dayIndex == selectedDay);
    // The button looks ready only with all tasks complete and no cash request under way.
    if (nodeWithdraw) nodeWithdraw->setPositive(MissionHelper::allTasksComplete() && !pending_);
    // refreshAll runs on many occasions; without this stop each run would leave another countdown
    // ticking.
    countdown_.Stop();
    if (MissionHelper::currentDayIndex() < MissionHelper::kDays)
        countdown_ = StartRoutine(Countdown(), "mission countdown");
}

void Popup3DayMission::selectDay(int32_t dayIndex) {
    // The clamp keeps the index valid for both the tabs and the mission table.
    selectedDay = std::clamp(dayIndex, 0, MissionHelper::kDays - 1);
    if (tabs[static_cast<size_t>(selectedDay)])
        tabs[static_cast<size_t>(selectedDay)]->transform().SetAsLastSibling();
    refreshAll();
}

engine::Routine Popup3DayMission::Countdown() {
    // The day is fixed at the start. Asking again in the loop would move on to the next day at the
    // change, and the loop would never see its own day reach zero.
    const int32_t day = MissionHelper::currentDayIndex();
    while (true) {
        co_await engine::WaitForSecondsRealtime(1.0);
        const engine::Ref<GroupDailyTask>& tab = tabs[static_cast<size_t>(std::clamp(day, 0, 2))];
        if (tab) tab->refresh(tab->dayIndex == selectedDay);
        if (MissionHelper::secondsLeftOfDay(day) <= 0) break;
    }
    // One more second passes after the day has run out; refreshAll then reads the new day and
    // starts a countdown for it, if the mission has one left.
    co_await engine::WaitForSecondsRealtime(1.0);
    refreshAll();
}

void Popup3DayMission::onClickGroupTask(int32_t dayIndex) {
    // Past days and today can be opened: on day index 1, tabs 0 and 1 are selected and tab 2
    // brings the toast.
    if (dayIndex <= MissionHelper::currentDayIndex()) {
        selectDay(dayIndex);
        return;
    }
    CanvasGlobal::showToast(kWaitToast, kToastSeconds);
}

void Popup3DayMission::MarkDone() {
    MissionHelper::set3DayMissionProgressEnum(MissionProgressEnum::Done);
}

void Popup3DayMission::onClickButtonWithdraw() {
    // Checked again now: a double tap, or a mission already paid.
    if (pending_ || !MissionHelper::allTasksComplete() ||
        MissionHelper::get3DayMissionProgressEnum() == MissionProgressEnum::Done)
        return;
    if (!RdmHelper::isRdmEnabled) {
        // With cash-out off the promised coins are paid.
        MarkDone();
        CanvasGlobal::showPopupCoinReward(COIN_AMOUNT_REDEEM);
        Close();
        return;
    }
    // Set before the refresh, which reads it to turn off the button's look, and before the
    // request, so a repeated press returns early.
    pending_ = true;
    refreshAll();
    engine::Ref<Popup3DayMission> self = Self<Popup3DayMission>();
    collectCash(Currency::PayPal, "FixTaskPP", [self](CashOutcome outcome) {
        // Cleared on each outcome, or a declined request would block withdrawing until the popup
        // is made anew.
        if (self) self->pending_ = false;
        // Done only once the credit is confirmed; declined or failed, the reward waits.
        if (outcome == CashOutcome::Paid) {
            // Recorded even when the popup is gone by now, since the payment has gone through
            // regardless.
            MissionHelper::set3DayMissionProgressEnum(MissionProgressEnum::Done);
            if (self) self->Close();
            return;
        }
        if (self) self->refreshAll();
    });
}

void Popup3DayMission::onClickButtonWithdrawUncompleted() {
    // With no unfinished day in the past there is nothing to restore, and the player only learns
    // that tasks remain.
    const std::optional<int32_t> missed = MissionHelper::firstUnfinishedPastDay();
    if (!missed) {
        CanvasGlobal::showToast(kNotCompletedToast, kToastSeconds);
        return;
    }
    std::shared_ptr<DialogListener> listener =
        CanvasGlobal::showDialogTwoButton(kRestoreTitle, kRestoreText, "No, Thanks", "Yes");
    // No dialog means no listener to attach the restore action to.
    if (!listener) return;
    engine::Ref<Popup3DayMission> self = Self<Popup3DayMission>();
    const int32_t day = *missed;
    // Only the second button, "Yes", gets an action here. The day is copied, so the advert
    // restores the day that was found when the dialog opened.
    listener->button2Action = [self, day] {
        if (self) self->watchAdToRestorePreviousTasks(day);
    };
}

void Popup3DayMission::watchAdToRestorePreviousTasks(int32_t dayIndex) {
    engine::Ref<Popup3DayMission> self = Self<Popup3DayMission>();
    RdmHelper::showRewardedVideoValidated(engine(), kRestorePlacement,
                                          [self, dayIndex] {
                                              // The restored progress is kept even if the popup
                                              // was destroyed during the video; only moving to the
                                              // day needs the popup.
                                              MissionHelper::restoreToDayIndex(dayIndex);
                                              if (self)
                                                  self->StartRoutine(self->FocusLater(dayIndex),
                                                                     "mission restore focus");
                                          },
                                          {});
}

engine::Routine Popup3DayMission::FocusLater(int32_t dayIndex) {
    co_await engine::WaitForSecondsRealtime(0.1);
    // Redraws with the restored progress first. The day is then chosen through the tab handler, so
    // the rule about days still to come applies here as well.
    refreshAll();
    onClickGroupTask(dayIndex);
}

void ThreeDaysMissionMeta::onClick() {
    // A mission already paid out no longer opens the popup; the player gets a toast instead.
    if (MissionHelper::get3DayMissionProgressEnum() == MissionProgressEnum::Done) {
        CanvasGlobal::showToast(kDoneToast, 1.5f);
        return;
    }
    CanvasGlobal::showPopup3DayMission();
}

} // namespace Quorvin

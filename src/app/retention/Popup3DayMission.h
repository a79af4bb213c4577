#pragma once

#include "app/popups/Popup.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class GameObject;
namespace ui {
class Text;
}
} // namespace engine

namespace Quorvin {

class ItemNode;
class UIWhoWithdrewTicker;

// One task row: its description, "progress / target" and the done mark.
class ILvDailyTask : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Text> textDescription;
    engine::Ref<engine::ui::Text> textProgress;
    engine::Ref<engine::GameObject> iconDone;

    // Shows the task of day `dayIndex`; true when it is done.
    bool setData(int32_t dayIndex, size_t taskIndex);
};

// A day's tab: its title, its complete mark and, on the current day, the countdown.
class GroupDailyTask : public engine::Behaviour {
public:
    int32_t dayIndex = 0;
    engine::Ref<ItemNode> nodeSelected;
    engine::Ref<engine::GameObject> iconComplete;
    engine::Ref<engine::ui::Text> textCountdown;

    bool complete() const;
    void refresh(bool selected);
};

// The three-day mission: a tab per day with that day's three tasks, the withdrawal ticker of other
// players' payouts, and the withdraw button that pays the mission's reward once every task of the
// three days is done. The reward counts as taken only once it is paid.
class Popup3DayMission : public Popup {
public:
    static constexpr int64_t COIN_AMOUNT_REDEEM = 1000000;
    static constexpr int64_t MONEY_AMOUNT_REDEEM = 1000;
    static constexpr const char* kWaitToast = "Please wait until the countdown ends";
    static constexpr const char* kNotCompletedToast = "You've not completed all tasks in 3 days";
    static constexpr const char* kRestoreTitle = "Restore Tasks";
    static constexpr const char* kRestoreText =
        "You've not finished all tasks of the previous day. Do you want to watch an ad video to restore "
        "previous tasks?";
    static constexpr const char* kRestorePlacement = "restore_previous_task";
    static constexpr float kToastSeconds = 1.5f;

    static int64_t getAmountRedeem();

    std::array<engine::Ref<GroupDailyTask>, 3> tabs;
    std::vector<engine::Ref<ILvDailyTask>> tasks;
    engine::Ref<ItemNode> nodeWithdraw; // positive: every task done
    engine::Ref<engine::GameObject> groupCashIntro;
    engine::Ref<engine::GameObject> groupCoinIntro;
    engine::Ref<engine::ui::Text> textCoinIntro;
    engine::Ref<engine::ui::Text> textCoinAmount;
    engine::Ref<UIWhoWithdrewTicker> ticker;
    int32_t selectedDay = 0;

    void bind(LayoutBinding& layout) override;
    void Open() override;

    void refreshAll();
    void selectDay(int32_t dayIndex);
    void onClickGroupTask(int32_t dayIndex);
    void onClickButtonWithdraw();
    void onClickButtonWithdrawUncompleted();
    void watchAdToRestorePreviousTasks(int32_t dayIndex);
    bool claimPending() const { return pending_; }

private:
    engine::Routine Countdown();
    engine::Routine FocusLater(int32_t dayIndex);
    void MarkDone();

    bool pending_ = false;
    engine::RoutineHandle countdown_;
};

// The map button of the mission: the popup, or a toast once the mission is done.
class ThreeDaysMissionMeta : public engine::Behaviour {
public:
    static constexpr const char* kDoneToast = "You've completed all missions!";
    void onClick();
};

} // namespace Quorvin

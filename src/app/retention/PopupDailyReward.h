#pragma once

#include "app/popups/Popup.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

#include "meta/Currency.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class GameObject;
namespace ui {
class Image;
class Text;
} // namespace ui
} // namespace engine

namespace Quorvin {

class ItemNode;

// One day of the sign-in ladder.
class ILvDailyReward : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Text> textDay;
    engine::Ref<ItemNode> nodeUnclaimed; // positive: not taken yet
    engine::Ref<ItemNode> nodeRdm_Coin;  // positive: the cash look
    engine::Ref<engine::ui::Text> textCoins;

    void setData(int day, int32_t coins, bool unclaimed);
};

// One of the four online-time rewards.
class ILvOnlineReward : public engine::Behaviour {
public:
    engine::Ref<ItemNode> nodeRdm_Coin;
    engine::Ref<engine::ui::Text> textTime;
    engine::Ref<engine::ui::Text> textCoinValue;
    engine::Ref<engine::GameObject> iconClaimed;

    void setData(float mins, int32_t coins, bool claimed);
};

// The daily reward popup: the seven-day sign-in and today's four online rewards. Both groups are
// built again each time it shows and after each claim; each claim checks again that it may be
// taken, and a cash claim takes the reward only once the cash is paid.
class PopupDailyReward : public Popup {
public:
    static constexpr const char* kSignedToast = "You've signed today, comeback tomorrow";
    static constexpr const char* kAllClaimedToast = "You've claimed all rewards";
    static constexpr float kToastSeconds = 1.5f;

    std::vector<engine::Ref<ILvDailyReward>> listItemDailyReward;
    std::vector<engine::Ref<ILvOnlineReward>> listItemOnlineReward;
    engine::Ref<ItemNode> nodeSignPP;
    engine::Ref<ItemNode> nodeClaimAM;
    engine::Ref<engine::ui::Text> textTimeLeftToNextOR;
    engine::Ref<engine::ui::Image> barFillOR;
    engine::Ref<engine::GameObject> buttonClaimedOR;

    void bind(LayoutBinding& layout) override;
    void OnEnable() override;

    void updateUI();
    void onClickButtonSignDailyReward();
    void onClickButtonSigned();
    void onClickButtonClaimOnlineReward();

    // "mm:ss" of the online countdown; a negative value shows 00:00.
    static std::string timeText(double seconds);
    bool claimPending() const { return pending_; }

private:
    // Takes a reward: with cash-out off `take` records it and its coins are paid; with cash-out on
    // the cash event goes first and `take` runs only once it has paid. `redraw` redraws the group.
    void claim(Currency currency, const char* eventName, std::function<std::optional<int32_t>()> take,
               std::function<int32_t(int32_t)> coinsOf, void (PopupDailyReward::*redraw)());
    void updateSignIn();
    void updateOnline();
    engine::Routine Countdown(double timeLeft);
    double RunSeconds() const;

    bool signPositive_ = false;
    bool claimPositive_ = false;
    bool pending_ = false;
    engine::RoutineHandle countdown_;
};

} // namespace Quorvin

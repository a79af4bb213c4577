#pragma once

#include "app/cash/CashOutPopup.h"

namespace engine::ui {
class Text;
}

namespace Quorvin {

// The 24-hour redeem window of a currency: what has been collected, how much more redeems at
// once, the account it pays to and the time left. When the time is up, or an account is given,
// it may hand over to the 24-hour cash-out popup.
class PopupRedeem24h : public CashOutPopup {
public:
    static constexpr const char* kAmountCollected = "<size=50>$</size>{0:#,##0.#0}";
    static constexpr const char* kAmountToGo =
        "Collect <color=#A63B4D><size=38>${0:#,##0.##}</size></color> to redeem immediately without waiting";
    static constexpr const char* kTimeLeft = "Time left: <color=#A63B4D><size=42>{0}</size></color>";
    static constexpr double kNoItemsValue = 1000; // the first item's value with none configured

    engine::Ref<engine::ui::Text> textTimeLeft;
    engine::Ref<engine::ui::Text> textAmountCollected;
    engine::Ref<engine::ui::Text> textAmountG0;
    engine::Ref<engine::ui::Text> textEmail;
    engine::Ref<ItemNode> nodeFillAccount_Rebind; // positive: fill in, negative: change it

    void bind(LayoutBinding& layout) override;
    void setData(Currency currency);
    void onClickButtonFillAccount();

    // Seconds left of the window on the device clock.
    int64_t secondsLeft();

protected:
    void onPopupAction(PopupAction action) override;

private:
    void WriteTexts();
    void WriteTimeLeft();
    // Hands over to the 24-hour cash-out popup when it may; true when it did.
    bool OpenDecision();
    engine::Routine Countdown();

    engine::RoutineHandle countdown_;
    engine::Ref<engine::GameObject> emailBox_; // the account's frame, shown with it
    bool accountAsked_ = false;
};

} // namespace Quorvin

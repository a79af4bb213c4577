#pragma once

#include "app/cash/CashOutPopup.h"

#include <string>

namespace engine::ui {
class Button;
class Text;
} // namespace engine::ui

namespace Quorvin {

// The whole balance of a currency sent at once to the account given: the amount, the account and
// the one press that sends it. The answer may come after the popup has gone; it is applied all the
// same (balances, the order's state, the list that follows, the toast).
class Popup24hCashOut : public CashOutPopup {
public:
    static constexpr const char* kAmountCard = "<size=32>$ </size>{0:#,##0.#0}";
    static constexpr const char* kAmountCollected =
        "You have collected <color=#A63B4D><size=40>${0:#,##0.#0}</size></color>. Please confirm your {1} "
        "account";
    static constexpr const char* kFailedPrefix = "Redeem failed: ";
    static constexpr float kToastSeconds = 1.5f;

    engine::Ref<engine::ui::Text> textAmountCard;
    engine::Ref<engine::ui::Text> textAmountCollected;
    engine::Ref<engine::ui::Text> textAccount;
    engine::Ref<engine::ui::Button> buttonCashOut;
    bool isRedeemed = false;

    void bind(LayoutBinding& layout) override;
    void setData(Currency currency);
    void onClickButtonCashOut();
    void onClickButtonFillAccount();

private:
    void WriteTexts();
    bool accountAsked_ = false;
};

} // namespace Quorvin

#pragma once

#include "app/popups/Popup.h"
#include "app/popups/PressGuard.h"
#include "cashout/RdmCurrencyHelper.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "meta/ExchangeCoinInfo.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::ui {
class Text;
}

namespace Quorvin {

class ItemNode;

// One coin-for-cash offer: the coins it takes, the cash it gives, the mark of its cash currency.
// The coins are taken before the cash event runs and given back when it pays nothing (cash-out
// off, the configuration refuses, the player turns the card down), so an exchange never eats
// coins for nothing.
class ItemExchangeCoin : public engine::Behaviour {
public:
    static constexpr const char* kNotEnough = "Not enough coins";
    static constexpr const char* kCashFormat = "{0}{1:#,##0.#0}";
    static constexpr float kToastSeconds = 2.0f;

    // Where the coins' cash goes: the cash event named `rdmEventName` in `currency`, which tells
    // how it ended. Unset, the cash-out's own cash events; tests answer it by hand.
    using CashCollection = std::function<void(Currency currency, std::string_view rdmEventName,
                                              std::function<void(CashEventOutcome)> ended)>;
    static inline CashCollection collectCash;

    std::string prefixCashValue = "$";
    engine::Ref<engine::ui::Text> textCoinAmount;
    engine::Ref<engine::ui::Text> textCashAmount;
    engine::Ref<ItemNode> nodeCashPPAM; // positive: the PayPal mark beside the cash
    engine::Ref<ItemNode> nodeLogoPPAM; // positive: the PayPal name over the offer
    ExchangeCoinInfo exchangeCoinInfo;

    void setData(const ExchangeCoinInfo& info);
    void onClickButtonRedeem();

private:
    PressGuard presses_; // a double tap redeems once
};

// The coin exchange: one offer per entry of listExchangeCoin.
class PopupExchangeCoin : public Popup {
public:
    std::vector<engine::Ref<ItemExchangeCoin>> items;

    // Takes the rows "Exchange0", "Exchange1"... (with "TextCoin<i>", "TextCash<i>", the two-look nodes
    // "NodeCash<i>" and "NodeLogo<i>" and a button whose action is "redeem<i>") and gives each its
    // offer.
    void bind(LayoutBinding& layout) override;
};

} // namespace Quorvin

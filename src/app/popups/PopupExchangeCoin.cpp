/*
 * Builds the coin-for-cash offers and carries out a redeem. PopupExchangeCoin::bind pairs each
 * list entry with its row by index and routes the row's action to its item. The item takes the
 * coins, starts the cash event and waits for the outcome, which decides whether the coins come
 * back.
 */
#include "app/popups/PopupExchangeCoin.h"

#include "app/level/CointMeta.h"
#include "app/popups/CanvasGlobal.h"
#include "app/popups/ItemNode.h"
#include "app/popups/LayoutBinding.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/text/CompositeFormat.h"
#include "engine/text/NumberFormat.h"
#include "engine/ui/Text.h"
#include "meta/CoinHelper.h"

#include <fmt/format.h>

namespace Quorvin {

void ItemExchangeCoin::setData(const ExchangeCoinInfo& info) {
    exchangeCoinInfo = info;
    if (textCoinAmount) textCoinAmount->SetText(engine::FormatNumber(info.fromCoinAmount, "#,##0"));
    if (textCashAmount)
        textCashAmount->SetText(engine::FormatComposite(kCashFormat, {prefixCashValue, info.toCashAmount}));
    if (nodeCashPPAM) nodeCashPPAM->setPositive(info.currency == Currency::PayPal);
    if (nodeLogoPPAM) nodeLogoPPAM->setPositive(info.currency == Currency::PayPal);
}

void ItemExchangeCoin::onClickButtonRedeem() {
    if (!presses_.take(engine().time().realtimeSinceStartup)) return;
    // Exactly enough is enough: for an offer of 1000, a balance of 999 gets the toast and 1000
    // goes through, leaving 0.
    if (CoinHelper::coins < exchangeCoinInfo.fromCoinAmount) {
        CanvasGlobal::showToast(kNotEnough, kToastSeconds);
        return;
    }
    // A debit that fails ends the redeem here, so no cash event starts without its coins taken.
    if (!CoinHelper::update(engine().securePrefs(), -exchangeCoinInfo.fromCoinAmount)) return;
    CointMeta::refreshAll();
    // The store lives as long as the engine; the item may go with its popup before the card ends.
    engine::PrefStore* secure = &engine().securePrefs();
    const ExchangeCoinInfo info = exchangeCoinInfo;
    // Captures the store and a copy of the offer, not the item, so a refund works after the popup
    // is gone and returns the amount taken even if setData has since changed the offer. Any
    // outcome but Paid refunds it.
    auto ended = [secure, info](CashEventOutcome outcome) {
        if (outcome == CashEventOutcome::Paid) return;
        engine::Log::Info("exchange: {} paid nothing; {} coins given back", info.rdmEventName,
                          info.fromCoinAmount);
        CoinHelper::update(*secure, info.fromCoinAmount);
        CointMeta::refreshAll();
    };
    if (collectCash)
        collectCash(exchangeCoinInfo.currency, exchangeCoinInfo.rdmEventName, ended);
    else
        RdmCurrencyHelper::showCollectWithEvent(exchangeCoinInfo.currency, exchangeCoinInfo.rdmEventName,
                                                ended);
}

void PopupExchangeCoin::bind(LayoutBinding& layout) {
    Popup::bind(layout);
    // Emptied first, so binding again doesn't leave references from the earlier pass beside the
    // new ones.
    items.clear();
    for (size_t i = 0; i < listExchangeCoin.size(); ++i) {
        ItemExchangeCoin& item =
            layout.require(fmt::format("Exchange{}", i)).AddComponent<ItemExchangeCoin>();
        item.textCoinAmount =
            layout.require<engine::ui::Text>(fmt::format("TextCoin{}", i)).Self<engine::ui::Text>();
        item.textCashAmount =
            layout.require<engine::ui::Text>(fmt::format("TextCash{}", i)).Self<engine::ui::Text>();
        item.nodeCashPPAM = ItemNode::bind(layout, fmt::format("NodeCash{}", i).c_str()).Self<ItemNode>();
        item.nodeLogoPPAM = ItemNode::bind(layout, fmt::format("NodeLogo{}", i).c_str()).Self<ItemNode>();
        item.setData(listExchangeCoin[i]);
        engine::Ref<ItemExchangeCoin> ref = item.Self<ItemExchangeCoin>();
        // The action holds a reference it tests, so a tap after the item is destroyed does
        // nothing.
        layout.action(fmt::format("redeem{}", i), [ref] {
            if (ref) ref->onClickButtonRedeem();
        });
        items.push_back(ref);
    }
}

} // namespace Quorvin

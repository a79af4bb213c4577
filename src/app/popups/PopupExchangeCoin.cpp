#include "app/popups/PopupExchangeCoin.h"

#include "app/level/CointMeta.h"
#include "app/popups/CanvasGlobal.h"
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
    info_ = info;
    if (textCoin) textCoin->SetText(engine::FormatNumber(info.fromCoinAmount, "#,##0"));
    if (textCash)
        textCash->SetText(engine::FormatComposite(kCashFormat, {prefixCashValue, info.toCashAmount}));
    if (markPayPal) markPayPal->SetActive(info.currency == Currency::PayPal);
    if (markAmazon) markAmazon->SetActive(info.currency == Currency::Amazon);
}

void ItemExchangeCoin::onClickButtonRedeem() {
    if (!presses_.take(engine().time().realtimeSinceStartup)) return;
    if (CoinHelper::coins < info_.fromCoinAmount) {
        CanvasGlobal::showToast(kNotEnough, kToastSeconds);
        return;
    }
    if (!CoinHelper::update(engine().securePrefs(), -info_.fromCoinAmount)) return;
    CointMeta::refreshAll();
    // The store lives as long as the engine; the item may go with its popup before the card ends.
    engine::PrefStore* secure = &engine().securePrefs();
    const ExchangeCoinInfo info = info_;
    auto ended = [secure, info](CashEventOutcome outcome) {
        if (outcome == CashEventOutcome::Paid) return;
        engine::Log::Info("exchange: {} paid nothing; {} coins given back", info.rdmEventName,
                          info.fromCoinAmount);
        CoinHelper::update(*secure, info.fromCoinAmount);
        CointMeta::refreshAll();
    };
    if (collectCash)
        collectCash(info_.currency, info_.rdmEventName, ended);
    else
        RdmCurrencyHelper::showCollectWithEvent(info_.currency, info_.rdmEventName, ended);
}

void PopupExchangeCoin::bind(LayoutBinding& layout) {
    Popup::bind(layout);
    items.clear();
    for (size_t i = 0; i < listExchangeCoin.size(); ++i) {
        ItemExchangeCoin& item =
            layout.require(fmt::format("Exchange{}", i)).AddComponent<ItemExchangeCoin>();
        item.textCoin =
            layout.require<engine::ui::Text>(fmt::format("TextCoin{}", i)).Self<engine::ui::Text>();
        item.textCash =
            layout.require<engine::ui::Text>(fmt::format("TextCash{}", i)).Self<engine::ui::Text>();
        item.markPayPal = layout.require(fmt::format("MarkPayPal{}", i)).Self();
        item.markAmazon = layout.require(fmt::format("MarkAmazon{}", i)).Self();
        item.setData(listExchangeCoin[i]);
        engine::Ref<ItemExchangeCoin> ref = item.Self<ItemExchangeCoin>();
        layout.action(fmt::format("redeem{}", i), [ref] {
            if (ref) ref->onClickButtonRedeem();
        });
        items.push_back(ref);
    }
}

} // namespace Quorvin

#include "app/cash/PopupRedeem24h.h"

#include "app/cash/PopupInputEmail24h.h"
#include "app/popups/CanvasGlobal.h"
#include "app/popups/ItemNode.h"
#include "app/popups/LayoutBinding.h"
#include "cashout/CashOutHelper.h"
#include "cashout/CashOutRules.h"
#include "cashout/RdmCurrencyHelper.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/text/CompositeFormat.h"
#include "engine/ui/Text.h"
#include "rdm/RdmApi.h"

namespace Quorvin {

void PopupRedeem24h::bind(LayoutBinding& layout) {
    CashOutPopup::bind(layout);
    textTimeLeft = layout.require<engine::ui::Text>("TextTimeLeft").Self<engine::ui::Text>();
    textAmountCollected = layout.require<engine::ui::Text>("TextAmountCollected").Self<engine::ui::Text>();
    textAmountG0 = layout.require<engine::ui::Text>("TextAmountG0").Self<engine::ui::Text>();
    textEmail = layout.require<engine::ui::Text>("TextEmail").Self<engine::ui::Text>();
    if (engine::GameObject* box = layout.find("EmailBox")) emailBox_ = box->Self();
    nodeFillAccount_Rebind = ItemNode::bind(layout, "NodeFillAccount").Self<ItemNode>();
    layout.action("fillAccount", [this] { onClickButtonFillAccount(); });
}

void PopupRedeem24h::setData(Currency cur) {
    currency = cur;
    // The first look at the PayPal window opens it.
    CashOutHelper::getDateStart24hRedeem(engine().securePrefs(), currency);
    showCurrency();
    WriteTexts();
    WriteTimeLeft();
}

void PopupRedeem24h::WriteTexts() {
    const double balance = RdmCurrencyHelper::cashOf(currency);
    if (textAmountCollected)
        textAmountCollected->SetText(engine::FormatComposite(kAmountCollected, {balance}));
    const auto items = RdmNS::RdmApi::GetAllItems(RdmCurrencyHelper::currencyName(currency));
    const double first = items && !items->empty() ? items->front().value : kNoItemsValue;
    if (textAmountG0) textAmountG0->SetText(engine::FormatComposite(kAmountToGo, {first}));
    const std::optional<std::string> account =
        CashOutHelper::getEmailFor24hRedeem(engine().securePrefs(), currency);
    if (emailBox_) emailBox_->SetActive(account.has_value());
    if (textEmail) {
        textEmail->gameObject().SetActive(account.has_value());
        textEmail->SetText(account.value_or(""));
    }
    if (nodeFillAccount_Rebind) nodeFillAccount_Rebind->setPositive(!account.has_value());
}

int64_t PopupRedeem24h::secondsLeft() {
    engine::PrefStore& secure = engine().securePrefs();
    return (CashOutHelper::getDateStart24hRedeem(secure, currency) + CashOutRules::kWindow24h -
            CashOutClock::now())
        .count();
}

void PopupRedeem24h::WriteTimeLeft() {
    if (textTimeLeft)
        textTimeLeft->SetText(engine::FormatComposite(
            kTimeLeft, {CashOutHelper::exchangeSecondsToFormattedTime2(double(secondsLeft()))}));
}

bool PopupRedeem24h::OpenDecision() {
    if (closing()) return false;
    const auto items = RdmNS::RdmApi::GetAllItems(RdmCurrencyHelper::currencyName(currency));
    if (!CashOutRules::opens24hCashOutFromWindow(engine().securePrefs(), currency,
                                                 RdmCurrencyHelper::cashOf(currency), items))
        return false;
    const Currency cur = currency;
    Close();
    CanvasGlobal::showPopupCashOut24h(cur);
    return true;
}

void PopupRedeem24h::onPopupAction(PopupAction action) {
    // The shell says PreOpen one frame after the opening: the countdown starts then.
    if (action != PopupAction::PreOpen) return;
    countdown_.Stop();
    countdown_ = StartRoutine(Countdown(), "redeem window countdown");
}

engine::Routine PopupRedeem24h::Countdown() {
    while (true) {
        WriteTimeLeft();
        if (secondsLeft() <= 0) break;
        co_await engine::WaitForSecondsRealtime(1.0);
    }
    OpenDecision();
}

void PopupRedeem24h::onClickButtonFillAccount() {
    if (accountAsked_ || closing()) return;
    PopupInputEmail24h* account = CanvasGlobal::showPopupInputEmail24h(currency);
    if (!account) return;
    accountAsked_ = true;
    engine::Ref<PopupRedeem24h> self = Self<PopupRedeem24h>();
    account->setOnClosedListener([self] {
        if (!self) return;
        self->accountAsked_ = false;
        self->WriteTexts();
        self->OpenDecision();
    });
}

} // namespace Quorvin

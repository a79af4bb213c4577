/*
 * Shows the balance and account of one currency and sends the whole balance off on a single press.
 * setData must run first, as the texts and the order use the currency it stores. Filling in the
 * account opens a second popup, whose closing writes the texts again. A cash-out closes this popup
 * without waiting for the answer, which is dealt with through the canvas and the cash screens
 * instead.
 */
#include "app/cash/Popup24hCashOut.h"

#include "app/cash/CashOutWayIn.h"
#include "app/cash/PopupInputEmail24h.h"
#include "app/cash/UIDirectorCash.h"
#include "app/popups/CanvasGlobal.h"
#include "app/popups/LayoutBinding.h"
#include "cashout/CashOutHelper.h"
#include "cashout/CashOutOrders.h"
#include "cashout/RdmCurrencyHelper.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/text/CompositeFormat.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace Quorvin {

void Popup24hCashOut::bind(LayoutBinding& layout) {
    CashOutPopup::bind(layout);
    textAmountCard = layout.require<engine::ui::Text>("TextAmountCard").Self<engine::ui::Text>();
    textAmountCollected = layout.require<engine::ui::Text>("TextAmountCollected").Self<engine::ui::Text>();
    textAccount = layout.require<engine::ui::Text>("TextAccount").Self<engine::ui::Text>();
    buttonCashOut = layout.require<engine::ui::Button>("ButtonCashOut").Self<engine::ui::Button>();
    layout.action("cashOut", [this] { onClickButtonCashOut(); });
    layout.action("fillAccount", [this] { onClickButtonFillAccount(); });
}

void Popup24hCashOut::setData(Currency cur) {
    currency = cur;
    showCurrency();
    WriteTexts();
}

void Popup24hCashOut::WriteTexts() {
    const double balance = RdmCurrencyHelper::cashOf(currency);
    if (textAmountCard) textAmountCard->SetText(engine::FormatComposite(kAmountCard, {balance}));
    if (textAmountCollected)
        textAmountCollected->SetText(
            engine::FormatComposite(kAmountCollected, {balance, RdmCurrencyHelper::currencyName(currency)}));
    if (textAccount)
        textAccount->SetText(
            CashOutHelper::getEmailFor24hRedeem(engine().securePrefs(), currency).value_or(""));
}

void Popup24hCashOut::onClickButtonCashOut() {
    if (isRedeemed || closing()) return;
    // Set before the order is submitted so that a second press finds it and does nothing; it also
    // blocks the account popup. It stays set after a refusal, as the popup is closed either way.
    isRedeemed = true;
    if (buttonCashOut) buttonCashOut->SetInteractable(false);
    const Currency cur = currency;
    // Nothing of this popup is touched by the answer: it has closed by then.
    CashOutOrders::submit24h(engine().securePrefs(), cur, [cur](const CashOutOrders::Answer& answer) {
        // A refused order refreshes no balances and opens no list; the player just gets the
        // message as a toast.
        if (answer.outcome != CashOutOrders::Outcome::Accepted) {
            engine::Log::Info("24-hour cash-out of {} not sent: {}", RdmCurrencyHelper::currencyName(cur),
                              answer.message);
            CanvasGlobal::showToast(kFailedPrefix + answer.message, kToastSeconds);
            return;
        }
        UIDirectorCashPP::refreshAll();
        UIDirectorCashAM::refreshAll();
        CashOutWayIn::showList(cur);
    });
    closeAfterSubmit();
}

void Popup24hCashOut::onClickButtonFillAccount() {
    if (accountAsked_ || isRedeemed || closing()) return;
    PopupInputEmail24h* account = CanvasGlobal::showPopupInputEmail24h(currency);
    if (!account) return;
    // Marked only once the account popup is really there, so a failed opening does not block the
    // next press; its closing frees the button again.
    accountAsked_ = true;
    // This popup may go before the account popup closes, so the listener holds a Ref to test and
    // not a bare pointer.
    engine::Ref<Popup24hCashOut> self = Self<Popup24hCashOut>();
    account->setOnClosedListener([self] {
        if (!self) return;
        self->accountAsked_ = false;
        self->WriteTexts();
    });
}

} // namespace Quorvin

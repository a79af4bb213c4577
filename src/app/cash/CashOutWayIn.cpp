/*
 * Chooses which cash-out screen a currency opens, from its stored 24-hour state, its balance and
 * its item list.
 */
#include "app/cash/CashOutWayIn.h"

#include "app/cash/Popup24hCashOut.h"
#include "app/cash/PopupCashOut.h"
#include "app/cash/PopupRedeem24h.h"
#include "app/popups/CanvasGlobal.h"
#include "cashout/CashOutHelper.h"
#include "cashout/CashOutRules.h"
#include "cashout/RdmCurrencyHelper.h"
#include "engine/Engine.h"
#include "rdm/RdmApi.h"

namespace Quorvin {

void CashOutWayIn::open(engine::Engine& engine, Currency currency) {
    // Only Redeem takes the 24-hour path; any other state falls through to the list.
    if (CashOutHelper::getRdm24hStatus(engine.securePrefs(), currency) == Rdm24hStatus::Redeem) {
        open24h(engine, currency);
        return;
    }
    showList(currency);
}

// The stored state is not tested here, so a caller has to know that it is Redeem, as open does
// before calling.
Popup* CashOutWayIn::open24h(engine::Engine& engine, Currency currency) {
    const bool cashOutNow =
        CashOutRules::opens24hCashOut(engine.securePrefs(), currency, RdmCurrencyHelper::cashOf(currency),
                                      RdmNS::RdmApi::GetAllItems(RdmCurrencyHelper::currencyName(currency)));
    if (cashOutNow) return CanvasGlobal::showPopupCashOut24h(currency);
    return CanvasGlobal::showPopupRedeem24h(currency);
}

Popup* CashOutWayIn::showList(Currency currency) {
    if (openList) return openList(currency);
    return openCashOutList(currency);
}

} // namespace Quorvin

/*
 * Sends a cash claim to the installed collector or, when none is set, to RdmCurrencyHelper, and
 * passes the outcome back through one shared wrapper.
 */
#include "meta/CashClaim.h"

#include "cashout/RdmCurrencyHelper.h"

#include <memory>
#include <utility>

namespace Quorvin {
namespace {

CashOutcome FromEvent(CashEventOutcome outcome) {
    switch (outcome) {
    case CashEventOutcome::Paid:
        return CashOutcome::Paid;
    case CashEventOutcome::Declined:
        return CashOutcome::Declined;
    case CashEventOutcome::Failed:
        return CashOutcome::Failed;
    }
    // Reached only by a value outside the enumerators, which counts as unpaid.
    return CashOutcome::Failed;
}

} // namespace

void collectCash(Currency currency, std::string_view eventName, std::function<void(CashOutcome)> done) {
    // Told once, whatever the flow does.
    auto once = std::make_shared<std::function<void(CashOutcome)>>(std::move(done));
    auto tell = [once](CashOutcome outcome) {
        // The callback is moved out before it runs, so a second or nested report finds it empty
        // and does nothing, even through another copy of tell.
        if (auto d = std::exchange(*once, {})) d(outcome);
    };
    if (cashCollector) {
        cashCollector(currency, std::string(eventName), tell);
        return;
    }
    RdmCurrencyHelper::showCollectWithEvent(currency, eventName,
                                            [tell](CashEventOutcome outcome) { tell(FromEvent(outcome)); });
}

} // namespace Quorvin

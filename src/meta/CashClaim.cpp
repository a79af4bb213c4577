#include "meta/CashClaim.h"

#include "engine/Log.h"

#include <memory>

namespace Quorvin {

void collectCash(Currency currency, std::string_view eventName, std::function<void(CashOutcome)> done) {
    if (!cashCollector) {
        engine::Log::Warning("cash event \"{}\": no cash collection flow; the claim is not paid", eventName);
        if (done) done(CashOutcome::Failed);
        return;
    }
    // Told once, whatever the flow does.
    auto once = std::make_shared<std::function<void(CashOutcome)>>(std::move(done));
    cashCollector(currency, std::string(eventName), [once](CashOutcome outcome) {
        if (auto d = std::exchange(*once, {})) d(outcome);
    });
}

} // namespace Quorvin

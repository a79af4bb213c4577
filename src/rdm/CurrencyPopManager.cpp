#include "rdm/CurrencyPopManager.h"

#include "rdm/RdmBase.h"

namespace RdmNS {

CurrencyPopManager::CurrencyPopManager(CurrencyConfig config, const RdmAchievementManager& ledger,
                                       const RdmPopEnvironment& environment)
    : currencyConfig(std::move(config)) {
    cashRuleManager = BaseCostTotalCashRule::Make(currencyConfig.cashRule, currencyConfig.currency, ledger);
    for (const PopRule& rule : currencyConfig.popRules) {
        auto manager = BaseEventPopManager::Make(rule, environment);
        if (!manager) {
            RdmBase::Log("unknown pop rule " + rule.name + " of event " + rule.eventName);
            continue;
        }
        // A later rule for the same event replaces the earlier one, as a later currency does.
        eventPopManagers.insert_or_assign(rule.eventName, std::move(manager));
    }
}

CanShowResult CurrencyPopManager::CanShowAndCount(std::string_view eventName) {
    if (!cashRuleManager) return CanShowResult::Fail("no cash rule for " + currencyConfig.currency);
    const ValueLimit limit = cashRuleManager->GetNextValueLimit();
    const auto found = eventPopManagers.find(eventName);
    if (found == eventPopManagers.end()) return CanShowResult::Fail("not found this event pop manager");
    return found->second->CanShowAndCount(currencyConfig.currency, currencyConfig.isFloat, limit);
}

} // namespace RdmNS

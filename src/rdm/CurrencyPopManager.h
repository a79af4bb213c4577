#pragma once

#include "rdm/CanShowResult.h"
#include "rdm/CashRules.h"
#include "rdm/EventPopManagers.h"
#include "rdm/RdmConfig.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace RdmNS {

class RdmAchievementManager;

// The pop decisions of one currency: its cash rule and one manager per configured cash event.
class CurrencyPopManager {
public:
    CurrencyPopManager(CurrencyConfig config, const RdmAchievementManager& ledger,
                       const RdmPopEnvironment& environment);

    CanShowResult CanShowAndCount(std::string_view eventName);

    CurrencyConfig currencyConfig;
    std::map<std::string, std::unique_ptr<EventPopManager>, std::less<>> eventPopManagers;
    // None when the configured rule is unknown or has no bracket: every event then fails.
    std::unique_ptr<BaseCostTotalCashRule> cashRuleManager;
};

} // namespace RdmNS

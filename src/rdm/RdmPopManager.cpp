#include "rdm/RdmPopManager.h"

#include "rdm/RdmBase.h"

namespace RdmNS {

RdmPopManager::RdmPopManager(const RdmConfig& config, const RdmAchievementManager& ledger,
                             const RdmPopEnvironment& environment) {
    for (const auto& [name, currency] : config.currencyMap) {
        RdmBase::Log("add CurrencyPopManager " + name);
        popManagers.insert_or_assign(name, CurrencyPopManager(currency, ledger, environment));
    }
}

CanShowResult RdmPopManager::ShowCollectWithEvent(std::string_view currency, std::string_view name) {
    const auto found = popManagers.find(currency);
    if (found == popManagers.end())
        return CanShowResult::Fail("not find this currency " + std::string(currency));
    return found->second.CanShowAndCount(name);
}

} // namespace RdmNS

#pragma once

#include "rdm/CanShowResult.h"
#include "rdm/CurrencyPopManager.h"
#include "rdm/EventPopManagers.h"
#include "rdm/RdmConfig.h"

#include <map>
#include <string>
#include <string_view>

namespace RdmNS {

class RdmAchievementManager;

// Whether a cash event may pay now and how much, for every configured currency. Built when the
// SDK opens; its counters and last times live in memory only. Deciding never changes a balance:
// the game credits the value once the player takes the reward.
class RdmPopManager {
public:
    // `ledger` and the environment's generator must outlive the manager.
    RdmPopManager(const RdmConfig& config, const RdmAchievementManager& ledger,
                  const RdmPopEnvironment& environment);

    CanShowResult ShowCollectWithEvent(std::string_view currency, std::string_view name);

    std::map<std::string, CurrencyPopManager, std::less<>> popManagers;
};

} // namespace RdmNS

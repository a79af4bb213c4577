#pragma once

#include "rdm/RdmConfig.h"

#include <string>
#include <utility>

namespace RdmNS {

// The answer to "may this cash event pay now, and how much?".
struct CanShowResult {
    std::string currency;
    bool isFloat = false;
    bool canShow = false;
    std::string reason; // empty on success
    PickCondition pickCondition = PickCondition::direct;
    CoinRuleType coinRuleType = CoinRuleType::Unknow;
    double value = 0; // dollars

    static CanShowResult Fail(std::string reason) {
        CanShowResult result;
        result.reason = std::move(reason);
        return result;
    }
};

} // namespace RdmNS

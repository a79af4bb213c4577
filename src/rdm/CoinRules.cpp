#include "rdm/CoinRules.h"

#include "engine/Random.h"
#include "rdm/RdmBase.h"

namespace RdmNS {

std::unique_ptr<CoinRule> CoinRule::Make(const PopRule& rule, engine::Random& random) {
    if (rule.coinRuleName == "fixed_coin")
        // The configuration refuses a fixed coin whose number cannot be read; 0 would never pay.
        return std::make_unique<FixedCoinRule>(RdmBase::ParseDouble(rule.coinNum).value_or(0));
    return std::make_unique<RandCoinRule>(random);
}

double RandCoinRule::GetValue(const ValueLimit& valueLimit) {
    // [0, 1): the top of the limit is never drawn.
    const double draw = static_cast<double>(random_.Next()) / 4294967296.0;
    return valueLimit.minLimit + (valueLimit.maxLimit - valueLimit.minLimit) * draw;
}

double FixedCoinRule::GetValue(const ValueLimit& valueLimit) {
    switch (valueLimit.cashRuleManagerType) {
    case CashRuleManagerType::RandCostTotalCashRule:
        return fixedValue;
    case CashRuleManagerType::CostTotalCashRule:
        return fixedValue < valueLimit.maxLimit ? fixedValue : -1;
    case CashRuleManagerType::Unknow:
        break;
    }
    return -1;
}

} // namespace RdmNS

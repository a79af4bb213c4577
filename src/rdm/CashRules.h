#pragma once

#include "rdm/RdmConfig.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace RdmNS {

class RdmAchievementManager;

// The part of a currency's configuration that says how large the next reward may be.
class CashRuleManager {
public:
    virtual ~CashRuleManager() = default;
    virtual ValueLimit GetNextValueLimit() = 0;
};

// Brackets of the balance: the richer the player already is, the smaller the rewards. Which
// balance counts is up to the kind of rule.
class BaseCostTotalCashRule : public CashRuleManager {
public:
    // `param` is never empty: a rule without brackets has nothing to choose from (see Make).
    BaseCostTotalCashRule(std::string currency, std::vector<CostTotalParam> param,
                          const RdmAchievementManager& ledger);

    ValueLimit GetNextValueLimit() override;
    virtual CashRuleManagerType GetCashRuleManagerType() const = 0;
    virtual double GetJudgeValue() const = 0;

    // The rule a currency's cash rule names, or none (logged) for an unknown name or a rule
    // without a usable bracket; the currency's cash events then fail.
    static std::unique_ptr<BaseCostTotalCashRule> Make(const CashRule& rule, const std::string& currency,
                                                       const RdmAchievementManager& ledger);

    std::string currency;
    std::vector<CostTotalParam> param;

protected:
    const RdmAchievementManager& ledger_;
};

// "cost_total": judged on the whole balance.
class CostTotalCashRule : public BaseCostTotalCashRule {
public:
    using BaseCostTotalCashRule::BaseCostTotalCashRule;
    CashRuleManagerType GetCashRuleManagerType() const override {
        return CashRuleManagerType::CostTotalCashRule;
    }
    double GetJudgeValue() const override;
};

// "rand_cost_total": judged on the randomly sized part of the balance only.
class RandCostTotalCashRule : public BaseCostTotalCashRule {
public:
    using BaseCostTotalCashRule::BaseCostTotalCashRule;
    CashRuleManagerType GetCashRuleManagerType() const override {
        return CashRuleManagerType::RandCostTotalCashRule;
    }
    double GetJudgeValue() const override;
};

std::string_view ToString(CashRuleManagerType type);

} // namespace RdmNS

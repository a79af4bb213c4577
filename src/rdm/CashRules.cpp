#include "rdm/CashRules.h"

#include "rdm/RdmAchievementManager.h"
#include "rdm/RdmBase.h"

#include <fmt/format.h>

namespace RdmNS {

BaseCostTotalCashRule::BaseCostTotalCashRule(std::string currencyName, std::vector<CostTotalParam> brackets,
                                             const RdmAchievementManager& ledger)
    : currency(std::move(currencyName)), param(std::move(brackets)), ledger_(ledger) {}

ValueLimit BaseCostTotalCashRule::GetNextValueLimit() {
    const double judge = GetJudgeValue();
    // Ascending brackets: the one whose successor starts above the balance wins, so the first is
    // used even below its own minimum.
    std::size_t pick = 0;
    for (; pick + 1 < param.size(); ++pick)
        if (param[pick + 1].minAmount > judge) break;
    const CostTotalParam& chosen = param[pick];
    RdmBase::Log(fmt::format("pick {} params amount:{}[{},{}]", ToString(GetCashRuleManagerType()),
                             RdmBase::DoubleToStirng(chosen.minAmount),
                             RdmBase::DoubleToStirng(chosen.randMin),
                             RdmBase::DoubleToStirng(chosen.randMax)));
    return ValueLimit{GetCashRuleManagerType(), chosen.randMin, chosen.randMax};
}

std::unique_ptr<BaseCostTotalCashRule> BaseCostTotalCashRule::Make(const CashRule& rule,
                                                                   const std::string& currency,
                                                                   const RdmAchievementManager& ledger) {
    std::vector<CostTotalParam> brackets;
    for (const std::string& text : rule.rules)
        if (const auto bracket = CostTotalParam::Parse(text)) brackets.push_back(*bracket);
    if (brackets.empty()) {
        RdmBase::Log(
            fmt::format("cash rule {} of {} has no brackets: its cash events fail", rule.name, currency));
        return nullptr;
    }
    if (rule.name == "cost_total")
        return std::make_unique<CostTotalCashRule>(currency, std::move(brackets), ledger);
    if (rule.name == "rand_cost_total")
        return std::make_unique<RandCostTotalCashRule>(currency, std::move(brackets), ledger);
    RdmBase::Log(fmt::format("unknown cash rule {} of {}: its cash events fail", rule.name, currency));
    return nullptr;
}

double CostTotalCashRule::GetJudgeValue() const {
    return ledger_.GetCash(currency);
}

double RandCostTotalCashRule::GetJudgeValue() const {
    return ledger_.GetRandCash(currency);
}

std::string_view ToString(CashRuleManagerType type) {
    switch (type) {
    case CashRuleManagerType::CostTotalCashRule:
        return "CostTotalCashRule";
    case CashRuleManagerType::RandCostTotalCashRule:
        return "RandCostTotalCashRule";
    case CashRuleManagerType::Unknow:
        break;
    }
    return "Unknow";
}

} // namespace RdmNS

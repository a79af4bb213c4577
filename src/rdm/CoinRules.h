#pragma once

#include "rdm/RdmConfig.h"

#include <memory>

namespace engine {
class Random;
}

namespace RdmNS {

// How much a cash event that may pay is worth, inside the cash rule's limit.
class CoinRule {
public:
    virtual ~CoinRule() = default;
    // A value of 0 or less means the event may not pay.
    virtual double GetValue(const ValueLimit& valueLimit) = 0;
    virtual CoinRuleType GetCoinRuleType() const = 0;

    // "fixed_coin" pays the rule's coin_num; anything else, empty included, draws in the limit.
    static std::unique_ptr<CoinRule> Make(const PopRule& rule, engine::Random& random);
};

// A draw in [minLimit, maxLimit).
class RandCoinRule : public CoinRule {
public:
    explicit RandCoinRule(engine::Random& random) : random_(random) {}
    double GetValue(const ValueLimit& valueLimit) override;
    CoinRuleType GetCoinRuleType() const override { return CoinRuleType::Rand; }

private:
    engine::Random& random_;
};

// The same amount every time; against a whole-balance limit it pays only below the limit's top.
class FixedCoinRule : public CoinRule {
public:
    explicit FixedCoinRule(double value) : fixedValue(value) {}
    double GetValue(const ValueLimit& valueLimit) override;
    CoinRuleType GetCoinRuleType() const override { return CoinRuleType::Fixed; }

    double fixedValue;
};

} // namespace RdmNS

#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace RdmNS {

// How a cash reward is offered (the game's presentation of each is in the reward card).
enum class PickCondition { ad = 0, direct = 1, doubleRule = 2, nopop = 3 };

enum class CashRuleManagerType { Unknow = 0, CostTotalCashRule = 1, RandCostTotalCashRule = 2 };

enum class CoinRuleType { Rand = 0, Fixed = 1, Unknow = 2 };

// One bracket of a cash rule: from a balance of `minAmount` on, rewards are drawn in
// [randMin, randMax).
struct CostTotalParam {
    double minAmount = 0;
    double randMin = 0;
    double randMax = 0;

    // "a,b,c": three invariant decimals separated by commas; none for anything else.
    static std::optional<CostTotalParam> Parse(std::string_view rule);
};

struct ValueLimit {
    CashRuleManagerType cashRuleManagerType = CashRuleManagerType::Unknow;
    double minLimit = 0;
    double maxLimit = 0;
};

struct RdmItemCondition {
    std::string name; // a ledger counter, such as "show_ad_number"
    int value = 0;
    std::string op; // kept as the server wrote it
};

struct RdmItem {
    std::string currency;
    std::string name;
    double value = 0; // dollars
    std::vector<RdmItemCondition> conditions;
};

struct PopRule {
    std::string name; // the event manager's kind: "event_with_rate", "event_with_interval", ...
    PickCondition pickCondition = PickCondition::ad;
    std::string param;
    std::string eventName;
    std::string coinRuleName;
    std::string coinNum;
};

struct CashRule {
    std::string name;               // "cost_total" or "rand_cost_total"
    std::vector<std::string> rules; // each a CostTotalParam text
};

struct CurrencyConfig {
    std::string currency; // "PayPal" or "Amazon"
    bool isFloat = false; // false: rewards are floored to whole dollars
    std::vector<RdmItem> items;
    std::vector<PopRule> popRules;
    CashRule cashRule;
};

// The reward server's configuration, read-only once parsed.
class RdmConfig {
public:
    bool isSuccess = false;
    std::string returnType;
    // Currency name -> its configuration, in the order the server listed them; a later entry with
    // a name already present replaces the earlier one in its place.
    std::vector<std::pair<std::string, CurrencyConfig>> currencyMap;

    const CurrencyConfig* Find(std::string_view currency) const;
    void Set(CurrencyConfig config);

    // The configuration of a decrypted answer or of the cache, or none when the text is not a
    // JSON object with a boolean "isSuccess" and, when that is true, a "data" object holding a
    // "mulit_currency" array. Inside that, a currency, item, pop rule or cash-rule bracket with a
    // missing or malformed field is dropped alone, and logged.
    static std::optional<RdmConfig> Parse(std::string_view text);
};

} // namespace RdmNS

#include "rdm/RdmConfig.h"

#include "rdm/Json.h"
#include "rdm/RdmBase.h"

#include <fmt/format.h>

namespace RdmNS {
namespace {

// A field of the configuration that is absent or not what the server promises; it names the
// field so that the log says which entry was dropped and why.
struct RdmBadField {
    std::string what;
};

const std::string& RdmString(const JsonValue& object, const char* key) {
    const auto it = object.find(key);
    if (it == object.end() || !it->is_string()) throw RdmBadField{fmt::format("\"{}\" is not a string", key)};
    return it->get_ref<const std::string&>();
}

// The keys a pop rule may leave out: absent reads as empty, another type is still a fault.
std::string RdmOptionalString(const JsonValue& object, const char* key) {
    return object.contains(key) ? RdmString(object, key) : std::string();
}

const JsonValue& RdmArray(const JsonValue& object, const char* key) {
    const auto it = object.find(key);
    if (it == object.end() || !it->is_array()) throw RdmBadField{fmt::format("\"{}\" is not an array", key)};
    return *it;
}

const JsonValue& RdmObject(const JsonValue& object, const char* key) {
    const auto it = object.find(key);
    if (it == object.end() || !it->is_object())
        throw RdmBadField{fmt::format("\"{}\" is not an object", key)};
    return *it;
}

void RdmRequireObject(const JsonValue& v) {
    if (!v.is_object()) throw RdmBadField{"the entry is not an object"};
}

RdmItemCondition RdmParseCondition(const JsonValue& v) {
    RdmRequireObject(v);
    RdmItemCondition c;
    c.name = RdmString(v, "name");
    const auto value = RdmBase::ParseInt(RdmString(v, "param"));
    if (!value) throw RdmBadField{"\"param\" is not a whole number"};
    c.value = *value;
    c.op = RdmString(v, "op");
    return c;
}

RdmItem RdmParseItem(const JsonValue& v, const std::string& currency) {
    RdmRequireObject(v);
    RdmItem item;
    item.currency = currency;
    item.name = RdmString(v, "item_name");
    const auto value = RdmBase::ParseDouble(RdmString(v, "value"));
    // An order for a negative value would add to the balance it is paid from.
    if (!value || *value < 0) throw RdmBadField{"\"value\" is not a dollar amount"};
    item.value = *value;
    // A condition that cannot be read drops its item: without it the item would be easier to
    // redeem than the server meant.
    for (const JsonValue& c : RdmArray(v, "item_conditions")) {
        try {
            item.conditions.push_back(RdmParseCondition(c));
        } catch (const RdmBadField& bad) {
            throw RdmBadField{"a condition: " + bad.what};
        }
    }
    return item;
}

PickCondition RdmPickCondition(const std::string& text) {
    if (text == "direct") return PickCondition::direct;
    if (text == "double") return PickCondition::doubleRule;
    if (text == "nopop") return PickCondition::nopop;
    return PickCondition::ad; // "ad" and anything the client does not know
}

PopRule RdmParsePopRule(const JsonValue& v) {
    RdmRequireObject(v);
    PopRule rule;
    rule.name = RdmString(v, "name");
    rule.pickCondition = RdmPickCondition(RdmString(v, "pick_condition"));
    rule.param = RdmString(v, "param");
    rule.eventName = RdmOptionalString(v, "event");
    rule.coinRuleName = RdmOptionalString(v, "coin_rule_name");
    rule.coinNum = RdmOptionalString(v, "coin_num");
    // The event rules count with a whole number and the fixed coin pays its decimal: a rule whose
    // number cannot be read would block or pay by accident.
    const bool counted = rule.name == "event_with_rate" || rule.name == "event_with_interval" ||
                         rule.name == "event_with_cooldown";
    if (counted && !RdmBase::ParseInt(rule.param)) throw RdmBadField{"\"param\" is not a whole number"};
    if (rule.coinRuleName == "fixed_coin" && !RdmBase::ParseDouble(rule.coinNum))
        throw RdmBadField{"\"coin_num\" is not a decimal"};
    return rule;
}

void RdmLogDropped(const char* kind, std::size_t index, const std::string& currency, const std::string& why) {
    RdmBase::Log(fmt::format("drop {} {} of {}: {}", kind, index, currency, why));
}

CashRule RdmParseCashRule(const JsonValue& v, const std::string& currency) {
    CashRule rule;
    rule.name = RdmString(v, "name");
    std::size_t index = 0;
    for (const JsonValue& p : RdmArray(v, "params")) {
        try {
            RdmRequireObject(p);
            const std::string& text = RdmString(p, "param");
            if (!CostTotalParam::Parse(text)) throw RdmBadField{"\"param\" is not three decimals"};
            rule.rules.push_back(text);
        } catch (const RdmBadField& bad) {
            RdmLogDropped("cash rule bracket", index, currency, bad.what);
        }
        ++index;
    }
    return rule;
}

CurrencyConfig RdmParseCurrency(const JsonValue& v) {
    RdmRequireObject(v);
    CurrencyConfig config;
    config.currency = RdmString(v, "currency");
    config.isFloat = RdmString(v, "is_float") == "1";
    const JsonValue& items = RdmArray(v, "item_configs");
    const JsonValue& popRules = RdmArray(v, "pop_rules");
    const JsonValue& cashRule = RdmObject(v, "cash_rule");
    std::size_t index = 0;
    for (const JsonValue& item : items) {
        try {
            config.items.push_back(RdmParseItem(item, config.currency));
        } catch (const RdmBadField& bad) {
            RdmLogDropped("item", index, config.currency, bad.what);
        }
        ++index;
    }
    index = 0;
    for (const JsonValue& rule : popRules) {
        try {
            config.popRules.push_back(RdmParsePopRule(rule));
        } catch (const RdmBadField& bad) {
            RdmLogDropped("pop rule", index, config.currency, bad.what);
        }
        ++index;
    }
    config.cashRule = RdmParseCashRule(cashRule, config.currency);
    return config;
}

} // namespace

std::optional<CostTotalParam> CostTotalParam::Parse(std::string_view rule) {
    double values[3];
    for (int i = 0; i < 3; ++i) {
        const std::size_t comma = rule.find(',');
        if ((i < 2) != (comma != std::string_view::npos)) return std::nullopt;
        const auto value = RdmBase::ParseDouble(rule.substr(0, comma));
        if (!value) return std::nullopt;
        values[i] = *value;
        rule = i < 2 ? rule.substr(comma + 1) : std::string_view();
    }
    return CostTotalParam{values[0], values[1], values[2]};
}

const CurrencyConfig* RdmConfig::Find(std::string_view currency) const {
    for (const auto& [name, config] : currencyMap)
        if (name == currency) return &config;
    return nullptr;
}

void RdmConfig::Set(CurrencyConfig config) {
    for (auto& [name, existing] : currencyMap)
        if (name == config.currency) {
            existing = std::move(config);
            return;
        }
    std::string name = config.currency;
    currencyMap.emplace_back(std::move(name), std::move(config));
}

std::optional<RdmConfig> RdmConfig::Parse(std::string_view text) {
    RdmBase::Log(fmt::format("ready to parse {}", text));
    const auto json = Json::Deserialize(text);
    if (!json || !json->is_object()) {
        RdmBase::Log(fmt::format("parse json error {}", text));
        return std::nullopt;
    }
    const auto success = json->find("isSuccess");
    if (success == json->end() || !success->is_boolean()) {
        RdmBase::Log("parse json error: \"isSuccess\" is not a boolean");
        return std::nullopt;
    }
    RdmConfig config;
    if (!success->get<bool>()) {
        RdmBase::Log("get config but isSuccess is false");
        return config;
    }
    config.isSuccess = true;
    try {
        const JsonValue& data = RdmObject(*json, "data");
        config.returnType = data.contains("returnType") ? RdmString(data, "returnType") : "pass";
        std::size_t index = 0;
        for (const JsonValue& currency : RdmArray(data, "mulit_currency")) {
            try {
                config.Set(RdmParseCurrency(currency));
            } catch (const RdmBadField& bad) {
                RdmBase::Log(fmt::format("drop currency {}: {}", index, bad.what));
            }
            ++index;
        }
    } catch (const RdmBadField& bad) {
        RdmBase::Log(fmt::format("parse json error: {}", bad.what));
        return std::nullopt;
    }
    RdmBase::Log(fmt::format("get api correct and parse finish {}", text));
    return config;
}

} // namespace RdmNS

/*
 * Reads a scenario from JSON text into a Scenario, and turns a Scenario into the configuration
 * sent to the client. Reading goes downwards, from LoadScenario through ParseScenario to
 * ReadScenario and ReadCurrency, and the readers pass along the path of the value they are on. A
 * reader that meets a wrong type throws ScenarioFault with that path, and ParseScenario turns it
 * into an empty result and a message. ConfigurationAnswer goes the other way, renaming keys and
 * writing numbers as text.
 */
#include "Scenario.h"

#include "engine/Files.h"
#include "rdm/RdmBase.h"

#include <stdexcept>

namespace rewardserver {
namespace {

using RdmNS::JsonValue;

// A scenario fault, with the path of the value at fault ("currencies[0].items[1].value").
struct ScenarioFault : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The pointer leads into `object`, so it is good only while that value lives unchanged. A key
// present with a JSON null still gives a pointer, so the readers below refuse it as a wrong type
// instead of using their fallback.
const JsonValue* Member(const JsonValue& object, const char* key) {
    auto found = object.find(key);
    return found == object.end() ? nullptr : &*found;
}

// `at` is the path of the enclosing object; the key is added only for the message, as in
// "scenario.currencies[0].currency is not a string". The fallback stands in for an absent key,
// never for a wrong type.
std::string ScenarioString(const JsonValue& object, const char* key, const std::string& at,
                           std::string fallback = {}) {
    const JsonValue* value = Member(object, key);
    if (!value) return fallback;
    if (!value->is_string()) throw ScenarioFault(at + "." + key + " is not a string");
    return value->get<std::string>();
}

// Takes the value itself with its full path, for bracket elements, which have an index and no key.
double ScenarioNumber(const JsonValue& value, const std::string& at) {
    if (!value.is_number()) throw ScenarioFault(at + " is not a number");
    return value.get<double>();
}

double ScenarioNumber(const JsonValue& object, const char* key, const std::string& at, double fallback) {
    const JsonValue* value = Member(object, key);
    return value ? ScenarioNumber(*value, at + "." + key) : fallback;
}

// An absent key gives 0. A number with a fraction is refused rather than cut to a whole one.
long long ScenarioInteger(const JsonValue& object, const char* key, const std::string& at) {
    const JsonValue* value = Member(object, key);
    if (!value) return 0;
    if (!value->is_number_integer()) throw ScenarioFault(at + "." + key + " is not a whole number");
    return value->get<long long>();
}

bool ScenarioBool(const JsonValue& object, const char* key, const std::string& at, bool fallback) {
    const JsonValue* value = Member(object, key);
    if (!value) return fallback;
    if (!value->is_boolean()) throw ScenarioFault(at + "." + key + " is not true or false");
    return value->get<bool>();
}

// Each element of the array under `key` (none when the key is absent), with its path.
template <class Read>
void EachOf(const JsonValue& object, const char* key, const std::string& at, Read read) {
    const JsonValue* list = Member(object, key);
    if (!list) return;
    if (!list->is_array()) throw ScenarioFault(at + "." + key + " is not a list");
    // The index goes into the path, so a fault inside the second currency is reported under
    // "scenario.currencies[1]".
    for (std::size_t i = 0; i < list->size(); ++i)
        read((*list)[i], at + "." + key + "[" + std::to_string(i) + "]");
}

// Called before the members are looked up, so that a list or a string in an object's place is
// reported by its path.
void RequireObject(const JsonValue& value, const std::string& at) {
    if (!value.is_object()) throw ScenarioFault(at + " is not an object");
}

ScenarioCurrency ReadCurrency(const JsonValue& json, const std::string& at) {
    RequireObject(json, at);
    ScenarioCurrency currency;
    currency.currency = ScenarioString(json, "currency", at);
    // Catches an absent name and an empty one alike, since the fallback above is the empty string.
    // It is the one member a currency must have; the rest have defaults.
    if (currency.currency.empty()) throw ScenarioFault(at + ".currency is missing");
    currency.isFloat = ScenarioBool(json, "isFloat", at, true);
    EachOf(json, "items", at, [&](const JsonValue& item, const std::string& itemAt) {
        RequireObject(item, itemAt);
        ScenarioItem read{ScenarioString(item, "name", itemAt), ScenarioNumber(item, "value", itemAt, 0), {}};
        EachOf(item, "conditions", itemAt, [&](const JsonValue& c, const std::string& cAt) {
            RequireObject(c, cAt);
            read.conditions.push_back({ScenarioString(c, "name", cAt), ScenarioString(c, "op", cAt, ">="),
                                       ScenarioInteger(c, "value", cAt)});
        });
        // Moved only after the conditions are read, because the inner lambda fills `read` by
        // reference.
        currency.items.push_back(std::move(read));
    });
    EachOf(json, "popRules", at, [&](const JsonValue& rule, const std::string& ruleAt) {
        RequireObject(rule, ruleAt);
        currency.popRules.push_back(
            {ScenarioString(rule, "name", ruleAt), ScenarioString(rule, "pick", ruleAt, "ad"),
             ScenarioInteger(rule, "param", ruleAt), ScenarioString(rule, "event", ruleAt),
             ScenarioString(rule, "coinRule", ruleAt, "rand_coin"),
             ScenarioNumber(rule, "coinNum", ruleAt, 0)});
    });
    // Without a "cashRule" the name stays empty and there are no brackets; with an empty object
    // the name becomes "cost_total".
    if (const JsonValue* cash = Member(json, "cashRule")) {
        const std::string cashAt = at + ".cashRule";
        RequireObject(*cash, cashAt);
        currency.cashRuleName = ScenarioString(*cash, "name", cashAt, "cost_total");
        EachOf(*cash, "brackets", cashAt, [&](const JsonValue& b, const std::string& bAt) {
            // The size is checked before the elements are indexed. [10, 0.01, 0.05] gives
            // minAmount 10, randMin 0.01 and randMax 0.05; the order of the numbers is the only
            // thing that tells them apart.
            if (!b.is_array() || b.size() != 3)
                throw ScenarioFault(bAt + " is not [minAmount, randMin, randMax]");
            currency.brackets.push_back({ScenarioNumber(b[0], bAt + "[0]"), ScenarioNumber(b[1], bAt + "[1]"),
                                         ScenarioNumber(b[2], bAt + "[2]")});
        });
    }
    return currency;
}

Scenario ReadScenario(const JsonValue& json) {
    RequireObject(json, "scenario");
    Scenario scenario;
    scenario.cashOut = ScenarioBool(json, "cashOut", "scenario", true);
    scenario.returnType = ScenarioString(json, "returnType", "scenario", "pass");
    scenario.refuseOrders = ScenarioString(json, "refuseOrders", "scenario");
    if (const JsonValue* faults = Member(json, "faults")) {
        RequireObject(*faults, "scenario.faults");
        // Goes by the known routes and not by the keys in the file, so a fault under another name
        // is passed over, and the faults come out in the order of kRoutes.
        for (Route route : kRoutes)
            if (const JsonValue* fault = Member(*faults, NameOf(route))) {
                std::string why;
                auto read = ParseFault(*fault, &why);
                if (!read) throw ScenarioFault(std::string("scenario.faults.") + NameOf(route) + ": " + why);
                scenario.faults.emplace_back(route, std::move(*read));
            }
    }
    EachOf(json, "currencies", "scenario", [&](const JsonValue& c, const std::string& at) {
        scenario.currencies.push_back(ReadCurrency(c, at));
    });
    return scenario;
}

// Doubles bound for the wire all pass through here, so one formatter settles how they look.
std::string Decimal(double value) {
    return RdmNS::RdmBase::DoubleToStirng(value);
}

// Renames the members to the wire's keys and writes numbers and flags as strings: a condition's
// value 10 goes out as "param": "10", and isFloat as "1" or "0".
JsonValue WireCurrency(const ScenarioCurrency& currency) {
    // Begun as an array, so that a currency without items still sends an empty list.
    JsonValue items = JsonValue::array();
    for (const ScenarioItem& item : currency.items) {
        JsonValue conditions = JsonValue::array();
        for (const ScenarioCondition& c : item.conditions)
            conditions.push_back({{"name", c.name}, {"param", std::to_string(c.value)}, {"op", c.op}});
        items.push_back(
            {{"item_name", item.name}, {"value", Decimal(item.value)}, {"item_conditions", conditions}});
    }
    JsonValue rules = JsonValue::array();
    for (const ScenarioPopRule& rule : currency.popRules)
        rules.push_back({{"name", rule.name},
                         {"pick_condition", rule.pick},
                         {"param", std::to_string(rule.param)},
                         {"event", rule.event},
                         {"coin_rule_name", rule.coinRule},
                         {"coin_num", Decimal(rule.coinNum)}});
    JsonValue params = JsonValue::array();
    // Each bracket becomes a single string, its three numbers joined by commas in the order
    // minAmount, randMin, randMax.
    for (const ScenarioBracket& b : currency.brackets)
        params.push_back(
            {{"param", Decimal(b.minAmount) + "," + Decimal(b.randMin) + "," + Decimal(b.randMax)}});
    return {{"currency", currency.currency},
            {"is_float", currency.isFloat ? "1" : "0"},
            {"item_configs", items},
            {"pop_rules", rules},
            {"cash_rule", {{"name", currency.cashRuleName}, {"params", params}}}};
}

} // namespace

// Compares names exactly, case included. Reading does not refuse two currencies of one name; the
// first is then found here, though both are sent. The pointer leads into `currencies` and is lost
// when that vector changes or the scenario goes.
const ScenarioCurrency* Scenario::Find(const std::string& currency) const {
    for (const ScenarioCurrency& c : currencies)
        if (c.currency == currency) return &c;
    return nullptr;
}

std::optional<Scenario> ParseScenario(const std::string& text, std::string* problem) {
    const auto json = RdmNS::Json::Deserialize(text);
    if (!json) {
        if (problem) *problem = "the scenario is not JSON";
        return std::nullopt;
    }
    // Only ScenarioFault is caught; another exception passes on to the caller. `problem` is left
    // untouched on success.
    try {
        return ReadScenario(*json);
    } catch (const ScenarioFault& fault) {
        if (problem) *problem = fault.what();
        return std::nullopt;
    }
}

std::optional<Scenario> LoadScenario(const std::filesystem::path& file, std::string* problem) {
    // A regular file only: a named pipe in its place would hold the server's start for ever.
    engine::FileRead read = engine::ReadRegularFile(file, engine::Links::Follow);
    if (!read.Ok()) {
        if (problem) *problem = "cannot read " + file.string() + ": " + read.reason;
        return std::nullopt;
    }
    // Collected apart from `problem`, which may be null, so that the file's name can be put before
    // the reason.
    std::string why;
    auto scenario = ParseScenario(read.bytes, &why);
    if (!scenario && problem) *problem = file.string() + ": " + why;
    return scenario;
}

std::filesystem::path ScenarioFileIn(const std::filesystem::path& resources) {
    return resources / "RewardServer" / "Scenario.json";
}

std::filesystem::path DefaultScenarioFile() {
    return ScenarioFileIn(TESSAL_DEFAULT_RESOURCE_DIR);
}

RdmNS::JsonValue ConfigurationAnswer(const Scenario& scenario) {
    // With cash-out off the answer has no "data", so the currencies are not sent even when the
    // scenario lists some.
    if (!scenario.cashOut) return {{"isSuccess", false}};
    JsonValue currencies = JsonValue::array();
    for (const ScenarioCurrency& currency : scenario.currencies)
        currencies.push_back(WireCurrency(currency));
    return {{"isSuccess", true},
            {"data", {{"returnType", scenario.returnType}, {"mulit_currency", currencies}}}};
}

} // namespace rewardserver

#pragma once

#include "Fault.h"
#include "rdm/Json.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace rewardserver {

// What the reference server offers: read from a JSON file of our own, friendlier than the wire
// (numbers are numbers, brackets are triples), and turned into the wire's configuration on demand.
//
//   {"cashOut": true,
//    "currencies": [{"currency": "PayPal", "isFloat": true,
//      "items": [{"name": "PayPal 5", "value": 5,
//                 "conditions": [{"name": "show_ad_number", "op": ">=", "value": 10}]}],
//      "popRules": [{"name": "event_with_rate", "pick": "ad", "param": 100, "event": "level_start",
//                    "coinRule": "rand_coin", "coinNum": 0}],
//      "cashRule": {"name": "cost_total", "brackets": [[0, 0.1, 0.5], [10, 0.01, 0.05]]}}],
//    "refuseOrders": "", "faults": {"submit": {"kind": "status", "status": 503, "times": 1}}}
struct ScenarioCondition {
    std::string name;
    std::string op;
    long long value = 0;
};

struct ScenarioItem {
    std::string name;
    double value = 0;
    std::vector<ScenarioCondition> conditions;
};

struct ScenarioPopRule {
    std::string name;
    std::string pick;
    long long param = 0;
    std::string event;
    std::string coinRule;
    double coinNum = 0;
};

struct ScenarioBracket {
    double minAmount = 0;
    double randMin = 0;
    double randMax = 0;
};

struct ScenarioCurrency {
    std::string currency;
    bool isFloat = true;
    std::vector<ScenarioItem> items;
    std::vector<ScenarioPopRule> popRules;
    std::string cashRuleName;
    std::vector<ScenarioBracket> brackets;
};

struct Scenario {
    // Off: the configuration answers "isSuccess": false, and the game keeps cash-out closed.
    bool cashOut = true;
    std::string returnType = "pass";
    std::vector<ScenarioCurrency> currencies;
    // Not empty: every order is refused with this reason.
    std::string refuseOrders;
    // Faults the server starts with, by route: "faults": {"config": {"kind": "drop"}}.
    std::vector<std::pair<Route, Fault>> faults;

    // The currency of that name, or none.
    const ScenarioCurrency* Find(const std::string& currency) const;
};

// None when the text is not a scenario; `problem` then names the first fault and where it is.
std::optional<Scenario> ParseScenario(const std::string& text, std::string* problem = nullptr);
std::optional<Scenario> LoadScenario(const std::filesystem::path& file, std::string* problem = nullptr);
// The scenario shipped in the game's resources: cash-out on, both currencies.
std::filesystem::path ScenarioFileIn(const std::filesystem::path& resources);
std::filesystem::path DefaultScenarioFile();

// The configuration answer the client reads, every leaf a string as on the wire.
RdmNS::JsonValue ConfigurationAnswer(const Scenario& scenario);

} // namespace rewardserver

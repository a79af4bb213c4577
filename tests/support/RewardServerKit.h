#pragma once

#include "RewardServer.h"
#include "rdm/RdmSharedKey.h"

#include <filesystem>
#include <string>

namespace testing_support {

// The key the tests' client and reward server share.
inline RdmNS::RdmSharedKey TestRewardKey() {
    return *RdmNS::RdmSharedKey::FromText("lotus-test-key-1");
}

// The scenario the game ships, read as the embedded server reads it.
inline rewardserver::Scenario ShippedScenario() {
    std::string problem;
    auto scenario = rewardserver::LoadScenario(rewardserver::DefaultScenarioFile(), &problem);
    if (!scenario) throw std::runtime_error(problem);
    return *scenario;
}

inline rewardserver::RewardServerSetup TestServerSetup(rewardserver::Scenario scenario,
                                                       std::filesystem::path orders = ":memory:",
                                                       rewardserver::Clock clock = {}) {
    return {TestRewardKey(), std::move(scenario), std::move(orders), std::move(clock)};
}

} // namespace testing_support

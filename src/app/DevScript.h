#pragma once

#include "engine/Behaviour.h"
#include "engine/Routine.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class World;
}

namespace Quorvin {

// One step of --dev-script, done as a player would do it.
enum class DevStepKind {
    OpenShop,   // "shop": open the coin shop
    Buy,        // "buy:PRODUCT": press the shop row selling that product
    TakeFree,   // "free": press the shop's free pack
    CoinReward, // "coin-reward:N": open the coin reward popup with N coins
    Close,      // "close": close the coin shop
    Cash,       // "cash:CENTS": a PayPal cash event pays CENTS, as the reward card pays it
    Order,      // "order:INDEX": order PayPal item INDEX to a developer's account
};

struct DevStep {
    DevStepKind kind = DevStepKind::OpenShop;
    std::string product;
    int64_t amount = 0;
};

// Reads "shop,buy:lotusgem.500k,close"; none, with `error` set, for a step it does not know.
std::optional<std::vector<DevStep>> ParseDevScript(std::string_view text, std::string& error);

// Plays the steps one a second once the game scene is up, for scripted runs and crash tests.
class DevScript : public engine::Behaviour {
public:
    static constexpr double kStepSeconds = 1.0;

    static DevScript& Create(engine::World& world, std::vector<DevStep> steps);
    void Start() override;

    std::vector<DevStep> steps;

private:
    engine::Routine Play();
    void Do(const DevStep& step);
};

} // namespace Quorvin

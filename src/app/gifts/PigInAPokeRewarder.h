#pragma once

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "meta/ItemID.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine::ui {
class Image;
class Text;
} // namespace engine::ui

namespace Quorvin {

// The surprise reward: one item of a weighted list goes into the player's inventory, and the screen
// shows what it was.
class PigInAPokeRewarder : public engine::Behaviour {
public:
    static constexpr const char* localizationItemFormat = "id/{0}";
    static constexpr const char* kDescriptionFormat = "{0} (x{1})";
    static constexpr const char* kSound = "RewardedAd";

    struct Reward {
        ItemID item = ItemID::coin;
        int32_t count = 0;
        float weight = 0;
        std::string icon;
    };

    std::vector<Reward> rewards;
    engine::Ref<engine::ui::Image> icon;
    engine::Ref<engine::ui::Text> description;

    // The reward that a draw `r` from 0 to the total weight lands on: the first after whose weight
    // r is used up. Weights of 0 or less never win and count for nothing.
    static std::optional<size_t> Pick(std::span<const Reward> rewards, float r);
    static float TotalWeight(std::span<const Reward> rewards);

    // Draws one, adds it to the inventory, saves the profile at once and shows it. A list with no
    // positive weight, or no profile, takes and gives nothing (false, logged).
    bool GetReward();
};

} // namespace Quorvin

#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace Quorvin {

enum class BoosterType { Glove = 0, Tornado = 1, Firework = 2 };

// What a level booster costs in coins.
struct BoosterInfo {
    BoosterType type = BoosterType::Glove;
    int32_t price = 0;
};

class BoosterHelper {
public:
    static constexpr std::array<BoosterInfo, 3> listBooster{{
        {BoosterType::Glove, 50},
        {BoosterType::Tornado, 100},
        {BoosterType::Firework, 150},
    }};

    // The first entry of that type, or none.
    static std::optional<BoosterInfo> findBooster(BoosterType type);
    // Whether the balance pays for the booster; the coins are taken only once it has acted.
    static bool canAfford(const BoosterInfo& info);
};

} // namespace Quorvin

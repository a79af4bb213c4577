#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Quorvin {

// Countable items of the player's inventory, stored as their integer values.
enum class ItemID : int32_t {
    coin = 0,
    life = 1,
    lifeslot = 2,
    extramoves = 10,
    paint = 11,
    surprise = 12,
    pearl = 13,
    spin = 14,
    glove = 100,
    firework = 101,
    tornado = 102,
};

// The enumeration name ("lifeslot"); a value outside the enumeration gives its number.
std::string ToString(ItemID item);
// The item of that enumeration name; none for a name that is no item.
std::optional<ItemID> ItemIDFromName(std::string_view name);

} // namespace Quorvin

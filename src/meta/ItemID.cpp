/*
 * Converts items to their names and back. ItemIDFromName searches by calling ToString on each
 * listed item, so the spelling lives in one place.
 */
#include "meta/ItemID.h"

namespace Quorvin {

std::string ToString(ItemID item) {
    switch (item) {
    case ItemID::coin:
        return "coin";
    case ItemID::life:
        return "life";
    case ItemID::lifeslot:
        return "lifeslot";
    case ItemID::extramoves:
        return "extramoves";
    case ItemID::paint:
        return "paint";
    case ItemID::surprise:
        return "surprise";
    case ItemID::pearl:
        return "pearl";
    case ItemID::spin:
        return "spin";
    case ItemID::glove:
        return "glove";
    case ItemID::firework:
        return "firework";
    case ItemID::tornado:
        return "tornado";
    }
    // Reached only by values outside the enumeration, for example 7 gives "7". ItemIDFromName does
    // not turn such a number back into an item.
    return std::to_string(static_cast<int32_t>(item));
}

std::optional<ItemID> ItemIDFromName(std::string_view name) {
    // A new item must be added to this list as well as to the switch, or its name will not be
    // found.
    for (ItemID item :
         {ItemID::coin, ItemID::life, ItemID::lifeslot, ItemID::extramoves, ItemID::paint, ItemID::surprise,
          ItemID::pearl, ItemID::spin, ItemID::glove, ItemID::firework, ItemID::tornado})
        if (ToString(item) == name) return item;
    return std::nullopt;
}

} // namespace Quorvin

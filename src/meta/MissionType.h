#pragma once

#include <optional>
#include <string_view>

namespace Quorvin {

// The three-day mission's task types; the values are the mission's counter indexes.
enum class MissionType {
    UseHammer = 0,
    UseTornado,
    UseFirework,
    WatchAd,
    GodPuzzle,
    BlueJar,
    YellowBomb,
    BlueBomb,
    OpenChest
};

// The enumeration name, as the counters' keys write it ("?" for a value outside it).
std::string_view ToString(MissionType type);
// The type of that enumeration name; none for a name that is no type.
std::optional<MissionType> MissionTypeFromName(std::string_view name);

} // namespace Quorvin

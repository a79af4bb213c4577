#include "app/god/MissionTasks.h"

#include "engine/Log.h"

#include <array>

namespace Quorvin {

void MissionTasks::install(Counter counter) {
    counter_ = std::move(counter);
}

void MissionTasks::increaseTaskProgress(MissionType type, int amount) {
    if (counter_) {
        counter_(type, amount);
        return;
    }
    engine::Log::Info("mission task {} +{} (no mission to count it)", name(type), amount);
}

std::string_view MissionTasks::name(MissionType type) {
    static constexpr std::array<std::string_view, 9> kNames{"UseHammer",  "UseTornado", "UseFirework",
                                                            "WatchAd",    "GodPuzzle",  "BlueJar",
                                                            "YellowBomb", "BlueBomb",   "OpenChest"};
    const auto i = static_cast<size_t>(type);
    return i < kNames.size() ? kNames[i] : "?";
}

} // namespace Quorvin

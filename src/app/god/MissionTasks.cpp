/*
 * Hands mission progress to a single shared counter, or logs it while none is installed.
 */
#include "app/god/MissionTasks.h"

#include "engine/Log.h"

namespace Quorvin {

// Replaces the earlier counter; an empty one brings back logging.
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
    return ToString(type);
}

} // namespace Quorvin

#include "core/ContentSeams.h"

#include "core/IChip.h"
#include "core/SessionInfo.h"
#include "core/events/GameEvents.h"

#include "engine/Log.h"

namespace Tessal::GameCore {

void RaiseCollectingChip(const engine::Ref<Slot>& slot) {
    try {
        CollectingChipEvent::trigger(slot);
    } catch (const std::exception& e) {
        engine::Log::Error("CollectingChipEvent listener failed: {}", e.what());
    }
}

int CurrentMatchDate() {
    const std::shared_ptr<SessionInfo>& session = SessionInfo::current;
    return session && session->rule ? session->rule->matchDate : 0;
}

void StartChipMotion(IChip& /*chip*/) {
    // Chips stand still until the chip-motion routine is built; it starts here.
}

} // namespace Tessal::GameCore

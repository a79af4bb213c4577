/*
 * Connects content code to the collecting event and the running session, turning a listener's
 * standard exception into a log entry.
 */
#include "core/content/ContentSeams.h"

#include "core/content/IChip.h"
#include "core/events/GameEvents.h"
#include "core/session/SessionInfo.h"

#include "engine/Log.h"

namespace Tessal::GameCore {

void RaiseCollectingChip(const engine::Ref<Slot>& slot) {
    try {
        CollectingChipEvent::trigger(slot);
    } catch (const std::exception& e) {
        engine::Log::Error("CollectingChipEvent listener failed: {}", e.what());
    }
}

// A session that has no rule also counts as 0.
int CurrentMatchDate() {
    const std::shared_ptr<SessionInfo>& session = SessionInfo::current;
    return session && session->rule ? session->rule->matchDate : 0;
}

} // namespace Tessal::GameCore

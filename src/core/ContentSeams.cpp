/*
 * Raises the chip-collecting event behind a catch for standard exceptions, and reads the match
 * counter through the current session, giving 0 when either the session or its rule is absent.
 */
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

} // namespace Tessal::GameCore

/*
 * Sets a flag on the running session and starts no booster itself.
 */
#include "core/boosters/BoosterMenu.h"

#include "core/session/SessionInfo.h"

namespace Tessal::GameCore {

void BoosterMenu::StartLevel() {
    if (const std::shared_ptr<SessionInfo>& session = SessionInfo::current) session->boosterSelected = true;
}

} // namespace Tessal::GameCore

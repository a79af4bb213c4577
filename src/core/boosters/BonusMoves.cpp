/*
 * Turns the session's move counter into a countdown for a completion bonus. The first Left() that
 * finds a session fixes the starting value and the budget, and Burn() spends through the session
 * itself.
 */
#include "core/boosters/BonusMoves.h"

#include "core/session/SessionInfo.h"

#include <algorithm>

namespace Tessal::GameCore {

int BonusMoves::Left() {
    const std::shared_ptr<SessionInfo>& session = SessionInfo::current;
    if (!session || stuck_) return 0;
    const int counter = session->GetMovesCount();
    if (!start_) {
        start_ = counter;
        budget_ = std::clamp(counter, 0, kMost);
    }
    // A counter set to 0 (the moves used up) leaves nothing, whatever was made.
    if (counter <= 0) return 0;
    // With the counter at 12 on the first look and 15 now, 3 moves were made and 9 are left.
    const int made = std::max(0, counter - *start_);
    return std::max(0, budget_ - made);
}

bool BonusMoves::Burn() {
    if (Left() < 1) return false;
    SessionInfo& session = *SessionInfo::current;
    const int before = session.GetMovesCount();
    if (!session.BurnMove()) return false;
    if (session.GetMovesCount() == before) stuck_ = true;
    return true;
}

} // namespace Tessal::GameCore

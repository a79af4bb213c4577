// The visible window of a tall level.
#include "core/content/Slot.h"
#include "core/level/IDeepLevelGoal.h"
#include "core/level/ILevelGoal.h"
#include "core/session/SessionInfo.h"

#include <algorithm>

namespace Tessal::GameCore {

// Asks only the first goal that is unfinished and is a deep one. With `force` the window is set
// again even when the index has not changed.
bool SessionInfo::DeepIndexUpdate(bool force) {
    if (!design || !design->deep) return false;
    engine::Ref<IDeepLevelGoal> deepGoal;
    for (const engine::Ref<ILevelGoal>& goal : goals) {
        if (!goal || goal->IsComplete()) continue;
        if ((deepGoal = engine::RefCast<IDeepLevelGoal>(goal))) break;
    }
    if (!deepGoal) return false;
    // A deep height of 20 with a window height of 9 lets the index run from 0 to 11. The max keeps
    // clamp's bounds in order when the level is no taller than its window.
    const int highest = std::max(0, design->deepHeight - design->height());
    const int index = std::clamp(deepIndex + deepGoal->ChangeDeepIndex(), 0, highest);
    if (index == deepIndex && !force) return false;
    deepIndex = index;
    // Starts from the design's own area each time, so that repeated updates do not add up their
    // shifts.
    GameCore::area window = design->activeArea();
    window.position.y += deepIndex;
    activeArea = window;
    Slot::CalculateActiveSlots();
    return true;
}

} // namespace Tessal::GameCore

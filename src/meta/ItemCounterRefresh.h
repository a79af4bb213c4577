#pragma once

#include "engine/Signal.h"

namespace Quorvin {

// Heard by everything on screen that shows an item count of the profile (the item counters, the
// lives display); raised when counts changed behind their backs (lives refilled, the clock arrived).
inline engine::Signal<> itemCountersRefresh;

inline void RefreshItemCounters() {
    itemCountersRefresh.Invoke();
}

} // namespace Quorvin

#pragma once

#include "engine/DateTime.h"

namespace engine {
class PrefStore;
}

namespace Quorvin {

// The play time of this run not yet added to the day's total. The total is written at each pause
// or focus loss and at quit, and the run's count starts again from there, so a game killed in the
// background keeps what was played and nothing is added twice. Wall seconds are the engine's
// seconds since start.
class PlayTimeCheckpoint {
public:
    // Seconds played since the last checkpoint (0 while paused).
    static double unrecorded(double wallSeconds);
    // Adds the unrecorded seconds to the day's total and starts counting again.
    static void record(engine::PrefStore& secure, engine::DateTime localNow, double wallSeconds);
    static void pause(engine::PrefStore& secure, engine::DateTime localNow, double wallSeconds);
    static void resume(double wallSeconds);
    static void reset();

private:
    static inline double since_ = 0;
    static inline bool paused_ = false;
};

} // namespace Quorvin

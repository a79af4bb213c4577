/*
 * Keeps one process-wide mark in wall seconds: recording adds the stretch since the mark to the
 * stored total and moves the mark up, while resuming moves it again to drop the gap.
 */
#include "app/PlayTimeCheckpoint.h"

#include "app/PlayTimeRecord.h"
#include "meta/LocalDay.h"

#include <algorithm>

namespace Quorvin {

double PlayTimeCheckpoint::unrecorded(double wallSeconds) {
    return paused_ ? 0.0 : std::max(0.0, wallSeconds - since_);
}

void PlayTimeCheckpoint::record(engine::PrefStore& secure, engine::DateTime localNow, double wallSeconds) {
    RecordPlayTime(secure, ToLocalTm(localNow), unrecorded(wallSeconds));
    since_ = wallSeconds;
}

void PlayTimeCheckpoint::pause(engine::PrefStore& secure, engine::DateTime localNow, double wallSeconds) {
    if (paused_) return;
    // Must come before paused_ is set, because unrecorded() returns 0 once paused.
    record(secure, localNow, wallSeconds);
    paused_ = true;
}

void PlayTimeCheckpoint::resume(double wallSeconds) {
    if (!paused_) return;
    // Time in the background is not play.
    paused_ = false;
    since_ = wallSeconds;
}

void PlayTimeCheckpoint::reset() {
    since_ = 0;
    paused_ = false;
}

} // namespace Quorvin

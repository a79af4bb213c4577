/*
 * Paces a loop by sleeping until evenly spaced deadlines.
 */
#include "engine/FrameCap.h"

#include <thread>

namespace engine {

FrameCap::FrameCap(double framesPerSecond, Now now, SleepUntil sleepUntil)
    : period_(std::chrono::duration_cast<Clock::duration>(
          std::chrono::duration<double>(1.0 / (framesPerSecond > 0 ? framesPerSecond : 60.0)))),
      now_(std::move(now)), sleepUntil_(std::move(sleepUntil)), next_(now_()) {
    if (!sleepUntil_) sleepUntil_ = [](Clock::time_point t) { std::this_thread::sleep_until(t); };
}

void FrameCap::Wait() {
    const Clock::time_point now = now_();
    next_ += period_;
    // With a 10 ms period and a slot ending at 100, arriving at 105 skips the sleep, while 110
    // restarts the schedule from now.
    if (now >= next_ + period_) {
        next_ = now;
        return;
    }
    if (now < next_) sleepUntil_(next_);
}

} // namespace engine

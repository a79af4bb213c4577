#pragma once

#include <chrono>
#include <functional>

namespace engine {

// Holds a frame loop to at most `framesPerSecond`: Wait() after each frame sleeps until that
// frame's slot ends, whatever the display's refresh or the driver's vsync. A frame that ran a
// little late is made up by the next one; one that ran far behind (a stall) starts a new schedule
// rather than rushing a burst of frames.
class FrameCap {
public:
    using Clock = std::chrono::steady_clock;
    using Now = std::function<Clock::time_point()>;
    using SleepUntil = std::function<void(Clock::time_point)>;

    explicit FrameCap(double framesPerSecond, Now now = Clock::now, SleepUntil sleepUntil = {});

    void Wait();
    Clock::duration period() const { return period_; }

private:
    Clock::duration period_;
    Now now_;
    SleepUntil sleepUntil_;
    Clock::time_point next_;
};

} // namespace engine

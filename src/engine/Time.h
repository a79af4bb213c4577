#pragma once

#include <cstdint>

namespace engine {

// Game time of the running frame. Scaled time stops at time scale 0; unscaled time always runs.
struct Time {
    static constexpr double kFixedStep = 1.0 / 60.0;
    // A frame longer than this (a stall, a debugger stop) advances the game by this much only.
    static constexpr double kMaximumDelta = 1.0 / 3.0;

    double deltaTime = 0;
    double unscaledDeltaTime = 0;
    double timeScale = 1;
    double time = 0;
    double unscaledTime = 0;
    double realtimeSinceStartup = 0;
    int64_t frameCount = 0;

    // Starts a new frame that lasted `realDelta` seconds of wall time.
    void Advance(double realDelta) {
        if (realDelta < 0) realDelta = 0;
        realtimeSinceStartup += realDelta;
        unscaledDeltaTime = realDelta > kMaximumDelta ? kMaximumDelta : realDelta;
        deltaTime = unscaledDeltaTime * timeScale;
        unscaledTime += unscaledDeltaTime;
        time += deltaTime;
        ++frameCount;
    }
};

} // namespace engine

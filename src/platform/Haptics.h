#pragma once

#include <functional>

// The device's vibration motor. A desktop has none: until a back end is installed every pulse is
// refused, and callers fall back or go without.
class Haptics {
public:
    struct Player {
        // False where continuous pulses are not available.
        std::function<bool(float intensity, float sharpness, float seconds)> continuous;
        std::function<void()> heavyImpact;
    };
    static void install(Player player);

    // A continuous pulse, or a heavy impact where continuous pulses are not available.
    static void continuousOrHeavy(float intensity, float sharpness, float seconds);

private:
    static inline Player player_;
};

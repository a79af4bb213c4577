#pragma once

#include <chrono>
#include <cstdint>

namespace Quorvin {

// A developer's clock switch: the device clock the cash-out reads and the reward server's clock
// (the embedded server's, and the game's view of it) moved ahead together, so that a day of the
// cash-out's windows and login days can pass in a moment.
class DevClock {
public:
    // From now on both clocks read the real time plus the offset, which starts at `ahead`.
    static void install(std::chrono::seconds ahead);
    // Back to the real clocks.
    static void uninstall();
    static bool installed() { return installed_; }
    // Moves both clocks forward (or back) by `by`.
    static void advance(std::chrono::seconds by);
    static std::chrono::seconds offset();
    // The reward server's clock in milliseconds since 1970; safe on the server's thread.
    static int64_t serverMilliseconds();

private:
    static inline bool installed_ = false;
};

} // namespace Quorvin

#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace engine {
class PrefStore;
}

namespace Quorvin {

// The reward server's clock, read once per launch and carried forward by the app's own running
// time, so that cash-out windows and the mission's days stamped with it ("marks") do not depend
// on the device clock. Until it is known, callers use the device clock.
class ServerTimeHelper {
public:
    // Asks the reward server for its time; `onSuccess` gets whole seconds since 1970 on the main
    // thread. A failure calls nothing. Installed by the start-up once the SDK exists.
    using Request = std::function<void(std::function<void(int)> onSuccess)>;
    // The app's running time in whole seconds, on a clock that keeps going while the game is in
    // the background (the frame clock stops there).
    using RunningClock = std::function<int64_t()>;

    static inline int serverTimeAtAppOpen = 0; // 0: unknown

    static void setRequest(Request request);
    static void setRunningClock(RunningClock clock);
    // Back to a fresh launch: no server time, no request, the process clock (tests).
    static void reset();

    // Starts a request unless the server time is known; `secure` receives what the answer
    // writes and must outlive the request.
    static void getServerTime(engine::PrefStore& secure);
    // The success action of the request: a time of 0 or less, or one below the running time,
    // leaves the server time unknown, and writes nothing.
    static void onServerTime(engine::PrefStore& secure, int serverSeconds);

    static bool hasServerTime() { return serverTimeAtAppOpen > 0; }
    static int nowTimestamp();
    static int64_t runningSeconds();

    // Writes the server's now under `key` and flushes, when the server time is known.
    static void markTimestamp(engine::PrefStore& secure, std::string_view key);
    static bool hasMarkedTimestamp(const engine::PrefStore& secure, std::string_view key);
    static int getMarkedTimestamp(const engine::PrefStore& secure, std::string_view key);
};

// The device's local date and time in its default text form, "12/31/2026 1:05:07 AM".
std::string LocalDateTimeText();

} // namespace Quorvin

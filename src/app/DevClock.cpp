#include "app/DevClock.h"

#include "cashout/CashOutClock.h"
#include "cashout/ServerTimeHelper.h"
#include "engine/Log.h"

#include <atomic>

namespace Quorvin {

namespace {

// Read by the embedded reward server on its own thread.
std::atomic<int64_t> devClockOffsetSeconds{0};

int64_t DevClockProcessSeconds() {
    static const auto start = std::chrono::steady_clock::now();
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

void DevClock::install(std::chrono::seconds ahead) {
    devClockOffsetSeconds = ahead.count();
    installed_ = true;
    // The running time keeps its real course plus the offset: the server time taken at any moment
    // then carries the offset of that moment, and later moves show in the server's now.
    const int64_t runningAtInstall = ServerTimeHelper::runningSeconds() - DevClockProcessSeconds();
    ServerTimeHelper::setRunningClock([runningAtInstall] {
        return runningAtInstall + DevClockProcessSeconds() + devClockOffsetSeconds.load();
    });
    CashOutClock::set([] {
        return std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now()) +
               std::chrono::seconds(devClockOffsetSeconds.load());
    });
    engine::Log::Info("developer clock: the device and server clocks run {} s ahead", ahead.count());
}

void DevClock::uninstall() {
    if (!installed_) return;
    installed_ = false;
    devClockOffsetSeconds = 0;
    ServerTimeHelper::setRunningClock(nullptr);
    CashOutClock::set(nullptr);
}

void DevClock::advance(std::chrono::seconds by) {
    devClockOffsetSeconds += by.count();
    engine::Log::Info("developer clock: moved {} s, now {} s ahead", by.count(),
                      devClockOffsetSeconds.load());
}

std::chrono::seconds DevClock::offset() {
    return std::chrono::seconds(devClockOffsetSeconds.load());
}

int64_t DevClock::serverMilliseconds() {
    const auto now = std::chrono::system_clock::now() + std::chrono::seconds(devClockOffsetSeconds.load());
    return std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
}

} // namespace Quorvin

#include "cashout/ServerTimeHelper.h"

#include "engine/Log.h"
#include "engine/prefs/PrefStore.h"
#include "meta/LocalDay.h"

#include <chrono>
#include <ctime>
#include <fmt/format.h>

namespace Quorvin {
namespace {

// Taken when the process starts: the running time counts from the launch, not from first use.
const std::chrono::steady_clock::time_point kServerTimeLaunch = std::chrono::steady_clock::now();

ServerTimeHelper::Request& serverTimeRequest() {
    static ServerTimeHelper::Request request;
    return request;
}

ServerTimeHelper::RunningClock& serverTimeRunningClock() {
    static ServerTimeHelper::RunningClock clock;
    return clock;
}

} // namespace

void ServerTimeHelper::setRequest(Request request) {
    serverTimeRequest() = std::move(request);
}

void ServerTimeHelper::setRunningClock(RunningClock clock) {
    serverTimeRunningClock() = std::move(clock);
}

void ServerTimeHelper::reset() {
    serverTimeAtAppOpen = 0;
    serverTimeRequest() = nullptr;
    serverTimeRunningClock() = nullptr;
}

int64_t ServerTimeHelper::runningSeconds() {
    if (const RunningClock& clock = serverTimeRunningClock()) return clock();
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() -
                                                            kServerTimeLaunch)
        .count();
}

void ServerTimeHelper::getServerTime(engine::PrefStore& secure) {
    if (hasServerTime()) return;
    const Request& request = serverTimeRequest();
    if (!request) {
        engine::Log::Info("server time: no reward server to ask");
        return;
    }
    request([&secure](int seconds) { onServerTime(secure, seconds); });
}

void ServerTimeHelper::onServerTime(engine::PrefStore& secure, int serverSeconds) {
    const int64_t running = runningSeconds();
    // Equal to the running time would give an opening moment of 0, which reads as unknown.
    if (serverSeconds <= 0 || serverSeconds <= running) {
        engine::Log::Warning("server time {} refused: the server clock stays unknown", serverSeconds);
        return;
    }
    secure.SetInt("last_server_timestamp", serverSeconds);
    secure.SetString("last_requested_stime_local_time", LocalDateTimeText());
    secure.Flush();
    serverTimeAtAppOpen = static_cast<int>(serverSeconds - running);
}

int ServerTimeHelper::nowTimestamp() {
    return static_cast<int>(serverTimeAtAppOpen + runningSeconds());
}

void ServerTimeHelper::markTimestamp(engine::PrefStore& secure, std::string_view key) {
    if (!hasServerTime()) return;
    secure.SetInt(key, nowTimestamp());
    secure.Flush();
}

bool ServerTimeHelper::hasMarkedTimestamp(const engine::PrefStore& secure, std::string_view key) {
    return secure.HasKey(key);
}

int ServerTimeHelper::getMarkedTimestamp(const engine::PrefStore& secure, std::string_view key) {
    return secure.GetInt(key, 0);
}

std::string LocalDateTimeText() {
    return GeneralDateTimeText(DeviceLocalNow());
}

} // namespace Quorvin

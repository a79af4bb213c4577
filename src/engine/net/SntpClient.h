#pragma once

#include "engine/DateTime.h"
#include "engine/net/HostPort.h"

#include <atomic>
#include <chrono>
#include <optional>
#include <string>

namespace engine {

struct SntpAnswer {
    DateTime time;                                    // universal time the server sent
    std::chrono::steady_clock::time_point receivedAt; // when its reply came in
};

struct SntpResult {
    std::optional<SntpAnswer> answer;
    std::string error; // why there is no answer
};

// Asks one time server for the time, blocking: for a worker thread. The host name is resolved
// (at most `timeout`), then the request is sent over a UDP socket connected to that address, so only
// that server's replies arrive, and replies are read until one passes the checks of ReadSntpReply or
// `timeout` has passed; a refused one counts as no answer. Returns within about 50 ms once `cancel`
// turns true, even while a slow name lookup is still running.
SntpResult QuerySntpServer(const HostPort& server, std::chrono::milliseconds timeout,
                           const std::atomic<bool>& cancel);

} // namespace engine

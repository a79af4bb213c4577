#pragma once

#include "engine/net/SntpClient.h"

#include <atomic>
#include <chrono>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace engine {

// A running question for the time, polled by the main thread once per frame.
class TimeQuery {
public:
    enum class State { Running, Succeeded, Failed, Cancelled };
    virtual ~TimeQuery() = default;
    virtual State Poll() const = 0;
    // Set once the state is Succeeded.
    virtual std::optional<SntpAnswer> Answer() const = 0;
    // Why it failed, once the state is Failed.
    virtual std::vector<std::string> Errors() const = 0;
};

// One background job that asks the time servers in their order, one at a time, and keeps the first
// answer; a server that cannot be reached or does not answer in time is skipped. The main thread
// polls it once per frame. Destroying it cancels the job and joins its thread, which takes at most
// about 50 ms whatever the job was doing.
class NetworkTimeQuery : public TimeQuery {
public:
    static constexpr std::chrono::milliseconds kDefaultTimeout{3000};
    static constexpr const char* kAllFailed = "All NTP servers are not avaliable";

    NetworkTimeQuery(std::vector<HostPort> servers, std::chrono::milliseconds timeout = kDefaultTimeout);
    ~NetworkTimeQuery() override;
    NetworkTimeQuery(const NetworkTimeQuery&) = delete;
    NetworkTimeQuery& operator=(const NetworkTimeQuery&) = delete;

    State Poll() const override;
    std::optional<SntpAnswer> Answer() const override;
    // What each server that failed said, then kAllFailed.
    std::vector<std::string> Errors() const override;
    void Cancel();

private:
    void Run(std::vector<HostPort> servers, std::chrono::milliseconds timeout);

    mutable std::mutex mutex_;
    State state_ = State::Running;
    std::optional<SntpAnswer> answer_;
    std::vector<std::string> errors_;
    std::atomic<bool> cancel_{false};
    std::thread thread_;
};

} // namespace engine

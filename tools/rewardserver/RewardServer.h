#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace rewardserver {

// The reference reward server: the game's redemption client talks to it over HTTP on loopback, in
// tests, in desktop play and as a program of its own. It serves on 127.0.0.1 only.
class RewardServer {
public:
    // Milliseconds since the Unix epoch; tests give a fixed clock.
    using Clock = std::function<std::int64_t()>;

    explicit RewardServer(Clock clock = {});
    ~RewardServer(); // stops serving and waits for the server's thread
    RewardServer(const RewardServer&) = delete;
    RewardServer& operator=(const RewardServer&) = delete;

    // Binds 127.0.0.1:port (0: a free port the system picks) and serves from a thread of its own.
    // False when the port cannot be bound, with the reason in `problem`.
    bool Start(int port, std::string* problem = nullptr);
    // The bound port, or 0 before Start succeeded.
    int Port() const;
    // Stops serving; requests in flight are cut off. Safe to call twice.
    void Stop();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace rewardserver

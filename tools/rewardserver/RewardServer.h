#pragma once

#include "Fault.h"
#include "OrderBook.h"
#include "Scenario.h"
#include "rdm/RdmSharedKey.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace rewardserver {

// Milliseconds since the Unix epoch; tests give a fixed clock.
using Clock = std::function<std::int64_t()>;

struct RewardServerSetup {
    // The key the game shares with the server; both read it from the same setting.
    RdmNS::RdmSharedKey key;
    Scenario scenario;
    // Where orders are kept: ":memory:" forgets them when the server goes.
    std::filesystem::path orders = ":memory:";
    Clock clock; // empty: the system clock
};

// The reference reward server: the game's redemption client talks to it over HTTP on loopback, in
// tests, in desktop play and as a program of its own. It serves on 127.0.0.1 only:
//   POST "/mulitConfigV2_1"  the scenario's configuration, for a request naming the device;
//   POST "/submitV2_1"       an order, checked against the scenario and kept in the order book;
//   GET  "/timestamp"        the server clock in milliseconds.
// Both POST routes read and answer Base64 of AES-128-ECB/PKCS#7 JSON under the shared key; a
// request that does not decrypt or lacks a field is answered 400. A fault set on a route spoils
// its answers; on "/submitV2_1" an order is still recorded when the fault spoils only the answer
// (a delay, a dropped connection, a bad body), as a real server's answer can be lost on its way
// back; an HTTP status fault refuses before the order is read. An order whose "achievement" map
// carries an "RDM_order_token" recorded already is answered as the first time, with the same review
// id and timestamp, and recorded no second time.
class RewardServer {
public:
    explicit RewardServer(RewardServerSetup setup);
    ~RewardServer(); // stops serving and waits for the server's threads
    RewardServer(const RewardServer&) = delete;
    RewardServer& operator=(const RewardServer&) = delete;

    // Binds 127.0.0.1:port (0: a free port the system picks) and serves from threads of its own.
    // False when the port cannot be bound, with the reason in `problem`.
    bool Start(int port, std::string* problem = nullptr);
    // The bound port, or 0 before Start succeeded.
    int Port() const;
    // "http://127.0.0.1:port", the base address the client's paths go below.
    std::string BaseUrl() const;
    // Stops serving; requests in flight are cut off, a delay fault cut short. Safe to call twice.
    void Stop();

    void SetScenario(Scenario scenario);
    void SetFault(Route route, Fault fault);
    void ClearFaults();
    // Requests that reached the route's handler since the start.
    int Requests(Route route) const;
    std::vector<OrderRecord> Orders() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace rewardserver

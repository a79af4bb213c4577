#pragma once

#include "engine/prefs/Sqlite.h"

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

namespace rewardserver {

// One cash-out order as the server received it, and what became of it.
struct OrderRecord {
    std::int64_t id = 0;
    std::string reviewId; // empty for a refused order
    std::int64_t receivedMs = 0;
    std::string gameId;
    std::string deviceId;
    std::string currency;
    std::string itemName;
    double itemValue = 0;
    double amount = 0; // the balance the client said it had
    std::string account;
    std::string email;
    std::string state;  // "accepted" or "refused"
    std::string reason; // why it was refused
    // The client's own mark of the order ("RDM_order_token"), empty when it sent none; an order
    // re-sent with a token already recorded is the same order.
    std::string token;
};

// The orders in SQLite: a file kept across runs, or ":memory:". Safe to use from the server's
// threads at once.
class OrderBook {
public:
    explicit OrderBook(const std::filesystem::path& file);

    // Stores the order and gives it its id; an accepted one also gets its review id ("rv" and the id).
    // An order whose token is recorded already stores nothing: the order recorded first is given
    // back, so a client that lost the answer and re-sends hears the same review id.
    OrderRecord Record(OrderRecord order);
    std::vector<OrderRecord> All() const;

private:
    mutable std::mutex mutex_;
    engine::SqliteDb db_;
};

} // namespace rewardserver

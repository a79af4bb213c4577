#pragma once

#include "engine/prefs/PrefStore.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A product the store sells, with the price it shows.
struct StoreProduct {
    std::string_view id;
    std::string_view price;
};

inline constexpr std::array<StoreProduct, 5> kStoreProducts{{
    {"lotusgem.no_ads", "$4.99"},
    {"lotusgem.500k", "$0.99"},
    {"lotusgem.2m5", "$4.99"},
    {"lotusgem.5m", "$9.99"},
    {"lotusgem.10m", "$19.99"},
}};

std::optional<StoreProduct> FindStoreProduct(std::string_view id);

// A paid order the game has not yet been given.
struct StoreOrder {
    int64_t id = 0;
    std::string product;
};

// How a purchase is paid. A development build completes it at once without payment; a release
// build asks through the confirm hook, which on the desktop is a clearly labelled test dialog.
enum class StoreMode { CompleteAtOnce, AskFirst };

enum class PurchaseStart { Unknown, Unavailable, Busy, Asked, Completed };

// The desktop's stand-in for an app store. A paid order is written to the store it is given (the
// secure store) and flushed before the game is told; the game's credit is written beside the
// order's removal and both are flushed in one transaction, so an order is credited exactly once
// even when the game dies between payment and credit: the next start hands it over again.
// Made as a shared object: an answer that comes after the store has gone is dropped.
class DesktopStore : public std::enable_shared_from_this<DesktopStore> {
public:
    static constexpr const char* KEY_PENDING = "store_pending_orders";
    static constexpr const char* KEY_NEXT_ORDER = "store_next_order";

    // Shows the product and calls `answer(true)` to pay or `answer(false)` to cancel, now or later.
    using Confirm = std::function<void(const StoreProduct& product, std::function<void(bool)> answer)>;
    // Writes what the order gives into the store (unflushed); false for a product it cannot give.
    using Credit = std::function<bool(const StoreOrder& order)>;
    // Told after the credit is on disk.
    using Completed = std::function<void(const StoreOrder& order)>;

    DesktopStore(engine::PrefStore& orders, StoreMode mode) : orders_(orders), mode_(mode) {}

    static void Install(std::shared_ptr<DesktopStore> store) { installed_ = std::move(store); }
    static DesktopStore* instance() { return installed_.get(); }

    void SetConfirm(Confirm confirm) { confirm_ = std::move(confirm); }
    void SetCredit(Credit credit) { credit_ = std::move(credit); }
    void SetCompleted(Completed completed) { completed_ = std::move(completed); }
    StoreMode mode() const { return mode_; }

    // Starts buying `productId`. One purchase is asked at a time: a second while the first awaits
    // its answer is Busy. A product the store does not sell is Unknown and changes nothing.
    PurchaseStart Purchase(std::string_view productId);
    bool busy() const { return asking_; }

    // Hands every paid order not yet credited to the game (at start, once the balances are read).
    void DeliverPending();
    std::vector<StoreOrder> PendingOrders() const;

private:
    void Pay(const StoreProduct& product);
    void Deliver(const StoreOrder& order);
    void WritePending(const std::vector<StoreOrder>& orders);

    static inline std::shared_ptr<DesktopStore> installed_;
    engine::PrefStore& orders_;
    StoreMode mode_;
    Confirm confirm_;
    Credit credit_;
    Completed completed_;
    bool asking_ = false;
};

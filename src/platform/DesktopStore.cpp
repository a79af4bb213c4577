/*
 * Sells a fixed list of products and carries each paid order through to the game. Purchase pays at
 * once or asks through confirm_; Pay records the order and saves, then Deliver lets credit_ write
 * the goods, removes the order and saves again. An order stays pending while no credit_ is set, so
 * that hook has to be in place before DeliverPending hands over what an earlier run left.
 */
#include "platform/DesktopStore.h"

#include "engine/Log.h"
#include "platform/DevKillPoint.h"

#include <algorithm>
#include <charconv>
#include <sstream>

std::optional<StoreProduct> FindStoreProduct(std::string_view id) {
    const auto* it = std::find_if(kStoreProducts.begin(), kStoreProducts.end(),
                                  [id](const StoreProduct& p) { return p.id == id; });
    if (id.empty() || it == kStoreProducts.end()) return std::nullopt;
    return *it;
}

namespace {

// One "<order id> <product id>" line per order; a line that does not read is dropped and logged.
std::vector<StoreOrder> ReadOrders(const std::string& text) {
    std::vector<StoreOrder> orders;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.empty()) continue;
        const size_t space = line.find(' ');
        StoreOrder order;
        // "7 lotusgem.5m" gives id 7 and the product after the space. "7x lotusgem.5m" is refused
        // because the number ends before the space, and "7 " because no product follows.
        const char* end = line.data() + (space == std::string::npos ? line.size() : space);
        auto [ptr, ec] = std::from_chars(line.data(), end, order.id);
        if (space == std::string::npos || ec != std::errc() || ptr != end || space + 1 >= line.size()) {
            engine::Log::Error("store: a pending order does not read and is dropped");
            continue;
        }
        order.product = line.substr(space + 1);
        orders.push_back(std::move(order));
    }
    return orders;
}

} // namespace

std::vector<StoreOrder> DesktopStore::PendingOrders() const {
    return ReadOrders(orders_.GetString(KEY_PENDING));
}

void DesktopStore::WritePending(const std::vector<StoreOrder>& orders) {
    std::string text;
    for (const StoreOrder& o : orders)
        text += std::to_string(o.id) + ' ' + o.product + '\n';
    // No orders means no key, and ReadOrders turns the missing text back into an empty list.
    if (text.empty())
        orders_.DeleteKey(KEY_PENDING);
    else
        orders_.SetString(KEY_PENDING, text);
}

PurchaseStart DesktopStore::Purchase(std::string_view productId) {
    const std::optional<StoreProduct> product = FindStoreProduct(productId);
    if (!product) {
        engine::Log::Warning("store: no product \"{}\" is sold; nothing bought", productId);
        return PurchaseStart::Unknown;
    }
    if (asking_) return PurchaseStart::Busy;
    if (mode_ == StoreMode::CompleteAtOnce) {
        Pay(*product);
        return PurchaseStart::Completed;
    }
    if (!confirm_) {
        engine::Log::Error("store: there is nothing to confirm a purchase with; nothing bought");
        return PurchaseStart::Unavailable;
    }
    // Set before the call because confirm_ may answer before it returns, and the answer clears the
    // flag.
    asking_ = true;
    auto answered = std::make_shared<bool>(false);
    const StoreProduct asked = *product;
    // The weak pointer lets the store go while a question is open. Copies of the callback share
    // `answered`, so a second answer cannot pay twice.
    confirm_(asked, [weak = weak_from_this(), answered, asked](bool pay) {
        auto self = weak.lock();
        if (!self || *answered) return;
        *answered = true;
        // Cleared before Pay, so a completion handler can start the next purchase without getting
        // Busy.
        self->asking_ = false;
        if (pay) self->Pay(asked);
    });
    return asking_ ? PurchaseStart::Asked : PurchaseStart::Completed;
}

void DesktopStore::Pay(const StoreProduct& product) {
    StoreOrder order;
    // A missing, zero or negative counter starts the ids at 1.
    order.id = std::max<int64_t>(orders_.GetLong(KEY_NEXT_ORDER, 1), 1);
    order.product = std::string(product.id);
    std::vector<StoreOrder> pending = PendingOrders();
    pending.push_back(order);
    // The raised counter is saved together with the order. Deliver removes orders by id, so a new
    // order sharing the id of a waiting one would take that one away too.
    orders_.SetLong(KEY_NEXT_ORDER, order.id + 1);
    WritePending(pending);
    orders_.Save();
    engine::Log::Info("store: order {} for {} paid ({})", order.id, order.product, product.price);
    DevKillPoint::Reach(DevKillPoint::kPurchasePaid);
    Deliver(order);
}

void DesktopStore::Deliver(const StoreOrder& order) {
    if (!credit_) {
        engine::Log::Warning("store: order {} waits for the game to take it", order.id);
        return;
    }
    // A refusal does not return here: the order is still removed below, or each start would offer
    // it again.
    if (!credit_(order))
        engine::Log::Error("store: the game cannot give {}; the order is dropped", order.product);
    // Read afresh after credit_ has run, so an order added meanwhile is not lost when the list is
    // written back.
    std::vector<StoreOrder> pending = PendingOrders();
    std::erase_if(pending, [&order](const StoreOrder& o) { return o.id == order.id; });
    WritePending(pending);
    // The credit and the order's removal reach the disk together or not at all.
    orders_.Save();
    DevKillPoint::Reach(DevKillPoint::kPurchaseCredited);
    if (completed_) completed_(order);
}

void DesktopStore::DeliverPending() {
    // The loop walks its own copy of the list, since Deliver rewrites the stored one on each pass.
    for (const StoreOrder& order : PendingOrders()) {
        engine::Log::Info("store: order {} for {} was paid last time; crediting it now", order.id,
                          order.product);
        Deliver(order);
    }
}

#include "OrderBook.h"

#include "engine/Files.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>
#include <variant>

namespace rewardserver {
namespace {

// The orders hold players' accounts: the file is made owner-only whatever the umask (SQLite gives
// its journals the file's mode), and never opened through a link.
const std::filesystem::path& PrivateOrderFile(const std::filesystem::path& file) {
    if (file == ":memory:") return file;
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, engine::kOwnerOnly);
    if (fd < 0) throw std::runtime_error(file.string() + ": " + std::strerror(errno));
    const bool privateMode = ::fchmod(fd, engine::kOwnerOnly) == 0;
    ::close(fd);
    if (!privateMode) throw std::runtime_error(file.string() + " cannot be made owner-only");
    return file;
}

std::string OrderText(const engine::SqliteValue& value) {
    const auto* text = std::get_if<std::string>(&value);
    return text ? *text : std::string();
}

double OrderNumber(const engine::SqliteValue& value) {
    if (const auto* real = std::get_if<double>(&value)) return *real;
    if (const auto* whole = std::get_if<std::int64_t>(&value)) return static_cast<double>(*whole);
    return 0;
}

// The orders in id order; only the one of `id` when it is not 0.
std::vector<OrderRecord> SelectOrders(const engine::SqliteDb& db, std::int64_t id) {
    engine::SqliteStatement select(
        db, std::string("SELECT id, review_id, received_ms, game_id, device_id, currency, item_name,"
                        " item_value, amount, account, email, state, reason, token FROM orders") +
                (id != 0 ? " WHERE id = ?" : "") + " ORDER BY id");
    if (id != 0) select.Bind(1, id);
    std::vector<OrderRecord> orders;
    while (select.Step()) {
        OrderRecord o;
        o.id = select.ColumnInt(0);
        o.reviewId = OrderText(select.Column(1));
        o.receivedMs = select.ColumnInt(2);
        o.gameId = OrderText(select.Column(3));
        o.deviceId = OrderText(select.Column(4));
        o.currency = OrderText(select.Column(5));
        o.itemName = OrderText(select.Column(6));
        o.itemValue = OrderNumber(select.Column(7));
        o.amount = OrderNumber(select.Column(8));
        o.account = OrderText(select.Column(9));
        o.email = OrderText(select.Column(10));
        o.state = OrderText(select.Column(11));
        o.reason = OrderText(select.Column(12));
        o.token = OrderText(select.Column(13));
        orders.push_back(std::move(o));
    }
    return orders;
}

} // namespace

OrderBook::OrderBook(const std::filesystem::path& file)
    : db_(engine::SqliteDb::Open(PrivateOrderFile(file))) {
    db_.SetBusyTimeout(2000);
    db_.Exec(
        "CREATE TABLE IF NOT EXISTS orders (id INTEGER PRIMARY KEY AUTOINCREMENT, review_id TEXT NOT NULL,"
        " received_ms INTEGER NOT NULL, game_id TEXT NOT NULL, device_id TEXT NOT NULL, currency TEXT NOT "
        "NULL,"
        " item_name TEXT NOT NULL, item_value REAL NOT NULL, amount REAL NOT NULL, account TEXT NOT NULL,"
        " email TEXT NOT NULL, state TEXT NOT NULL, reason TEXT NOT NULL, token TEXT NOT NULL DEFAULT '')");
    // A book kept by a server from before tokens gets the column; its orders have none.
    bool hasToken = false;
    engine::SqliteStatement columns(db_, "PRAGMA table_info(orders)");
    while (columns.Step())
        hasToken = hasToken || OrderText(columns.Column(1)) == "token";
    if (!hasToken) db_.Exec("ALTER TABLE orders ADD COLUMN token TEXT NOT NULL DEFAULT ''");
    db_.Exec("CREATE INDEX IF NOT EXISTS orders_by_token ON orders (token) WHERE token != ''");
}

OrderRecord OrderBook::Record(OrderRecord order) {
    std::lock_guard lock(mutex_);
    engine::SqliteTransaction transaction(db_);
    if (!order.token.empty()) {
        engine::SqliteStatement first(db_, "SELECT id FROM orders WHERE token = ? ORDER BY id LIMIT 1");
        first.Bind(1, order.token);
        if (first.Step()) {
            const std::int64_t id = first.ColumnInt(0);
            for (OrderRecord& recorded : SelectOrders(db_, id))
                return recorded;
        }
    }
    engine::SqliteStatement insert(db_,
                                   "INSERT INTO orders (review_id, received_ms, game_id, device_id, currency,"
                                   " item_name, item_value, amount, account, email, state, reason, token)"
                                   " VALUES ('', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    int column = 1;
    insert.Bind(column++, order.receivedMs);
    for (const std::string* text : {&order.gameId, &order.deviceId, &order.currency, &order.itemName})
        insert.Bind(column++, *text);
    insert.Bind(column++, order.itemValue);
    insert.Bind(column++, order.amount);
    for (const std::string* text : {&order.account, &order.email, &order.state, &order.reason, &order.token})
        insert.Bind(column++, *text);
    insert.Step();
    engine::SqliteStatement last(db_, "SELECT last_insert_rowid()");
    last.Step();
    order.id = last.ColumnInt(0);
    if (order.state == "accepted") {
        order.reviewId = "rv" + std::to_string(order.id);
        engine::SqliteStatement name(db_, "UPDATE orders SET review_id = ? WHERE id = ?");
        name.Bind(1, order.reviewId);
        name.Bind(2, order.id);
        name.Step();
    }
    transaction.Commit();
    return order;
}

std::vector<OrderRecord> OrderBook::All() const {
    std::lock_guard lock(mutex_);
    return SelectOrders(db_, 0);
}

} // namespace rewardserver

#include "RewardServer.h"

#include "rdm/Json.h"
#include "rdm/RdmBase.h"

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <map>
#include <mutex>
#include <span>
#include <thread>

namespace rewardserver {
namespace {

using RdmNS::JsonValue;

std::int64_t SystemMilliseconds() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

constexpr const char* kLoopback = "127.0.0.1";
constexpr const char* kConfigFields[] = {"gameId", "system",  "packageName", "deviceId",
                                         "idfa",   "channel", "appVersion"};
constexpr const char* kOrderFields[] = {"gameId", "packageName", "system", "deviceId", "idfa"};
constexpr const char* kCashFields[] = {"paypalAccount", "email", "itemName", "itemCurrency"};

// A key no client holds, for answers that must fail to decrypt.
RdmNS::RdmSharedKey OtherKey() {
    return *RdmNS::RdmSharedKey::FromText("not-the-real-key");
}

// Why the request cannot be read, or empty when every named field is a string.
std::string MissingStrings(const JsonValue& object, std::span<const char* const> fields) {
    for (const char* field : fields) {
        auto found = object.find(field);
        if (found == object.end() || !found->is_string()) return std::string("no string ") + field;
    }
    return {};
}

std::string MissingNumber(const JsonValue& object, const char* field) {
    auto found = object.find(field);
    if (found == object.end() || !found->is_number()) return std::string("no number ") + field;
    return {};
}

// The fields of a submitted order, or the reason it cannot be read.
struct ReadOrder {
    OrderRecord order;
    std::string unreadable;
};

ReadOrder ReadOrderRequest(const JsonValue& json) {
    ReadOrder read;
    std::string& why = read.unreadable;
    why = MissingStrings(json, kOrderFields);
    auto cash = json.find("cashInfo");
    if (why.empty() && (cash == json.end() || !cash->is_object())) why = "no object cashInfo";
    if (why.empty()) why = MissingStrings(*cash, kCashFields);
    if (why.empty()) why = MissingNumber(*cash, "amount");
    if (why.empty()) why = MissingNumber(*cash, "itemValue");
    auto achievement = json.find("achievement");
    if (why.empty() && (achievement == json.end() || !achievement->is_object()))
        why = "no object achievement";
    if (!why.empty()) return read;
    OrderRecord& o = read.order;
    o.gameId = json["gameId"].get<std::string>();
    o.deviceId = json["deviceId"].get<std::string>();
    o.currency = (*cash)["itemCurrency"].get<std::string>();
    o.itemName = (*cash)["itemName"].get<std::string>();
    o.itemValue = (*cash)["itemValue"].get<double>();
    o.amount = (*cash)["amount"].get<double>();
    o.account = (*cash)["paypalAccount"].get<std::string>();
    o.email = (*cash)["email"].get<std::string>();
    if (auto token = achievement->find("RDM_order_token"); token != achievement->end() && token->is_string())
        o.token = token->get<std::string>();
    return read;
}

// Why the scenario refuses the order, or empty when it is accepted.
std::string RefusalOf(const Scenario& scenario, const OrderRecord& order) {
    if (!scenario.refuseOrders.empty()) return scenario.refuseOrders;
    if (!scenario.cashOut) return "cash-out is closed";
    const ScenarioCurrency* currency = scenario.Find(order.currency);
    if (!currency) return "no cash-out in " + order.currency;
    if (!std::isfinite(order.itemValue) || order.itemValue <= 0) return "nothing to pay";
    if (!std::isfinite(order.amount) || order.itemValue > order.amount + 1e-9)
        return "the balance is below the item's value";
    if (order.itemName == "AllAmount") return {};
    for (const ScenarioItem& item : currency->items)
        if (item.name == order.itemName && std::abs(item.value - order.itemValue) < 1e-9) return {};
    return "no such item: " + order.itemName;
}

} // namespace

struct RewardServer::Impl {
    RdmNS::RdmSharedKey key;
    Clock clock;
    OrderBook orders;
    httplib::Server http;
    std::thread thread;
    std::atomic<bool> serving{false};
    int port = 0;

    mutable std::mutex mutex; // guards what follows
    Scenario scenario;
    std::map<Route, Fault> faults;
    std::map<Route, int> requests;
    bool stopping = false;
    std::condition_variable wake;

    Impl(RewardServerSetup& setup)
        : key(setup.key), clock(setup.clock ? std::move(setup.clock) : Clock(SystemMilliseconds)),
          orders(setup.orders), scenario(std::move(setup.scenario)) {
        for (auto& [route, fault] : scenario.faults)
            faults[route] = fault;
    }

    // Counts the request and takes one use of the route's fault.
    Fault TakeFault(Route route) {
        std::lock_guard lock(mutex);
        ++requests[route];
        auto found = faults.find(route);
        if (found == faults.end()) return {};
        Fault fault = found->second;
        if (found->second.times > 0 && --found->second.times == 0) faults.erase(found);
        return fault;
    }

    // False when the server stopped during the wait.
    bool Wait(std::chrono::milliseconds delay) {
        std::unique_lock lock(mutex);
        return !wake.wait_for(lock, delay, [this] { return stopping; });
    }

    Scenario CurrentScenario() const {
        std::lock_guard lock(mutex);
        return scenario;
    }

    // The good answer's JSON, spoiled as the fault says, then as the route sends it.
    std::string Body(const Fault& fault, const JsonValue& answer, bool encrypted) const {
        const std::string text = fault.kind == FaultKind::Text ? fault.text : RdmNS::Json::Serialize(answer);
        switch (fault.kind) {
        case FaultKind::NotBase64:
            return "this is *not* Base64!";
        case FaultKind::Huge:
            return std::string(fault.size, 'A');
        case FaultKind::WrongKey:
            return encrypted ? RdmNS::RdmBase::AesEncryptorBase64(text, OtherKey()) : text;
        default:
            break;
        }
        std::string body = encrypted ? RdmNS::RdmBase::AesEncryptorBase64(text, key) : text;
        if (fault.kind == FaultKind::Truncate) body.resize(body.size() / 2);
        return body;
    }

    void Send(const Fault& fault, const std::string& body, httplib::Response& res) const {
        if (fault.kind != FaultKind::Drop) {
            res.set_content(body, "text/plain");
            return;
        }
        // The length of the whole answer is announced, half of it is written, and the connection goes.
        res.set_content_provider(
            body.size(), "text/plain",
            [half = body.substr(0, body.size() / 2)](size_t offset, size_t, httplib::DataSink& sink) {
                if (offset == 0) sink.write(half.data(), half.size());
                return false;
            });
    }

    // The decrypted JSON object of a POST, or none with the answer set to 400.
    std::optional<JsonValue> ReadRequest(const httplib::Request& req, httplib::Response& res) const {
        const auto text = RdmNS::RdmBase::AesDecryptorBase64(req.body, key);
        auto json = text ? RdmNS::Json::Deserialize(*text) : std::nullopt;
        if (!json || !json->is_object()) {
            res.status = 400;
            res.set_content("the request is not an encrypted JSON object", "text/plain");
            return std::nullopt;
        }
        return json;
    }

    // Delay and status faults: true when the request is answered already.
    bool Spoiled(const Fault& fault, httplib::Response& res) {
        if (fault.delay.count() > 0 && !Wait(fault.delay)) {
            res.status = 503;
            return true;
        }
        if (fault.kind != FaultKind::Status) return false;
        res.status = fault.status;
        res.set_content("fault: status " + std::to_string(fault.status), "text/plain");
        return true;
    }

    void Config(const httplib::Request& req, httplib::Response& res) {
        const Fault fault = TakeFault(Route::Config);
        if (Spoiled(fault, res)) return;
        const auto request = ReadRequest(req, res);
        if (!request) return;
        if (const std::string why = MissingStrings(*request, kConfigFields); !why.empty()) {
            res.status = 400;
            res.set_content("the configuration request has " + why, "text/plain");
            return;
        }
        Send(fault, Body(fault, ConfigurationAnswer(CurrentScenario()), true), res);
    }

    void Submit(const httplib::Request& req, httplib::Response& res) {
        const Fault fault = TakeFault(Route::Submit);
        if (Spoiled(fault, res)) return;
        const auto request = ReadRequest(req, res);
        if (!request) return;
        ReadOrder read = ReadOrderRequest(*request);
        if (!read.unreadable.empty()) {
            res.status = 400;
            res.set_content("the order has " + read.unreadable, "text/plain");
            return;
        }
        read.order.receivedMs = clock();
        read.order.reason = RefusalOf(CurrentScenario(), read.order);
        read.order.state = read.order.reason.empty() ? "accepted" : "refused";
        const OrderRecord kept = orders.Record(std::move(read.order));
        const JsonValue answer =
            kept.state == "accepted"
                ? JsonValue{{"isSuccess", true},
                            {"data", {{"reviewId", kept.reviewId}, {"timestamp", kept.receivedMs / 1000}}}}
                : JsonValue{{"isSuccess", false}, {"msg", kept.reason}};
        Send(fault, Body(fault, answer, true), res);
    }

    void Timestamp(httplib::Response& res) {
        const Fault fault = TakeFault(Route::Clock);
        if (Spoiled(fault, res)) return;
        Send(fault, Body(fault, JsonValue{{"timestamp", clock()}}, false), res);
    }
};

RewardServer::RewardServer(RewardServerSetup setup) : impl_(std::make_unique<Impl>(setup)) {
    // The library's default shares the port (SO_REUSEPORT) with any other server that asks, which
    // would split a test's requests between two servers; only a restart over old connections
    // (SO_REUSEADDR) is allowed.
    impl_->http.set_socket_options([](socket_t sock) {
        int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });
    impl_->http.set_payload_max_length(std::size_t{1} << 20);
    Impl* impl = impl_.get();
    impl->http.Post(PathOf(Route::Config),
                    [impl](const httplib::Request& req, httplib::Response& res) { impl->Config(req, res); });
    impl->http.Post(PathOf(Route::Submit),
                    [impl](const httplib::Request& req, httplib::Response& res) { impl->Submit(req, res); });
    impl->http.Get(PathOf(Route::Clock),
                   [impl](const httplib::Request&, httplib::Response& res) { impl->Timestamp(res); });
}

RewardServer::~RewardServer() {
    Stop();
}

bool RewardServer::Start(int port, std::string* problem) {
    if (impl_->thread.joinable()) {
        if (problem) *problem = "the reward server is running already";
        return false;
    }
    if (port < 0 || port > 65535) {
        if (problem) *problem = "port " + std::to_string(port) + " is not a port number";
        return false;
    }
    const bool bound = port == 0 ? (impl_->port = impl_->http.bind_to_any_port(kLoopback)) > 0
                                 : impl_->http.bind_to_port(kLoopback, port);
    if (!bound) {
        impl_->port = 0;
        if (problem) *problem = "cannot listen on " + std::string(kLoopback) + ":" + std::to_string(port);
        return false;
    }
    if (port != 0) impl_->port = port;
    {
        std::lock_guard lock(impl_->mutex);
        impl_->stopping = false;
    }
    impl_->serving = true;
    impl_->thread = std::thread([impl = impl_.get()] {
        impl->http.listen_after_bind();
        impl->serving = false;
    });
    return true;
}

int RewardServer::Port() const {
    return impl_->port;
}

std::string RewardServer::BaseUrl() const {
    return "http://" + std::string(kLoopback) + ":" + std::to_string(impl_->port);
}

void RewardServer::Stop() {
    if (!impl_->thread.joinable()) return;
    {
        std::lock_guard lock(impl_->mutex);
        impl_->stopping = true;
    }
    impl_->wake.notify_all();
    // A stop that comes before the thread has entered its loop is not seen by the loop, so it is
    // repeated until the loop has ended.
    while (impl_->serving) {
        impl_->http.stop();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    impl_->thread.join();
    impl_->port = 0;
}

void RewardServer::SetScenario(Scenario scenario) {
    std::lock_guard lock(impl_->mutex);
    impl_->scenario = std::move(scenario);
}

void RewardServer::SetFault(Route route, Fault fault) {
    std::lock_guard lock(impl_->mutex);
    if (fault.times == 0)
        impl_->faults.erase(route);
    else
        impl_->faults[route] = std::move(fault);
}

void RewardServer::ClearFaults() {
    std::lock_guard lock(impl_->mutex);
    impl_->faults.clear();
}

int RewardServer::Requests(Route route) const {
    std::lock_guard lock(impl_->mutex);
    auto found = impl_->requests.find(route);
    return found == impl_->requests.end() ? 0 : found->second;
}

std::vector<OrderRecord> RewardServer::Orders() const {
    return impl_->orders.All();
}

} // namespace rewardserver

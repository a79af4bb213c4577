#include "RewardServer.h"

#include "rdm/Json.h"

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace rewardserver {
namespace {

std::int64_t SystemMilliseconds() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

constexpr const char* kLoopback = "127.0.0.1";

} // namespace

struct RewardServer::Impl {
    Clock clock;
    httplib::Server http;
    std::thread thread;
    std::atomic<bool> serving{false};
    int port = 0;
};

RewardServer::RewardServer(Clock clock) : impl_(std::make_unique<Impl>()) {
    impl_->clock = clock ? std::move(clock) : Clock(SystemMilliseconds);
    // The library's default shares the port (SO_REUSEPORT) with any other server that asks, which
    // would split a test's requests between two servers; only a restart over old connections
    // (SO_REUSEADDR) is allowed.
    impl_->http.set_socket_options([](socket_t sock) {
        int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });
    // The server's clock, as milliseconds; the client reads it as seconds.
    impl_->http.Get("/timestamp", [this](const httplib::Request&, httplib::Response& res) {
        res.set_content(RdmNS::Json::Serialize(RdmNS::JsonValue{{"timestamp", impl_->clock()}}),
                        "application/json");
    });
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

void RewardServer::Stop() {
    if (!impl_->thread.joinable()) return;
    // A stop that comes before the thread has entered its loop is not seen by the loop, so it is
    // repeated until the loop has ended.
    while (impl_->serving) {
        impl_->http.stop();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    impl_->thread.join();
    impl_->port = 0;
}

} // namespace rewardserver

/*
 * Asks a list of time servers from one background thread and publishes the outcome for polling.
 * Run does the network work without the lock and takes mutex_ only to store its result, so the
 * polling methods do not wait for a server.
 */
#include "engine/net/NetworkTimeQuery.h"

namespace engine {

NetworkTimeQuery::NetworkTimeQuery(std::vector<HostPort> servers, std::chrono::milliseconds timeout) {
    // Started in the body, when the members Run uses are already initialised.
    thread_ = std::thread(
        [this, servers = std::move(servers), timeout]() mutable { Run(std::move(servers), timeout); });
}

NetworkTimeQuery::~NetworkTimeQuery() {
    Cancel();
    if (thread_.joinable()) thread_.join();
}

void NetworkTimeQuery::Cancel() {
    cancel_.store(true);
}

NetworkTimeQuery::State NetworkTimeQuery::Poll() const {
    std::lock_guard lock(mutex_);
    return state_;
}

std::optional<SntpAnswer> NetworkTimeQuery::Answer() const {
    std::lock_guard lock(mutex_);
    return answer_;
}

std::vector<std::string> NetworkTimeQuery::Errors() const {
    std::lock_guard lock(mutex_);
    return errors_;
}

void NetworkTimeQuery::Run(std::vector<HostPort> servers, std::chrono::milliseconds timeout) {
    std::vector<std::string> errors;
    for (const HostPort& server : servers) {
        if (cancel_.load()) break;
        SntpResult result = QuerySntpServer(server, timeout, cancel_);
        if (result.answer) {
            std::lock_guard lock(mutex_);
            // Answer and state change under one lock, so whoever sees Succeeded also finds the
            // answer.
            answer_ = result.answer;
            state_ = State::Succeeded;
            return;
        }
        errors.push_back(std::move(result.error));
    }
    std::lock_guard lock(mutex_);
    // A cancel during the last server counts as Cancelled, not Failed, and the gathered errors are
    // dropped.
    if (cancel_.load()) {
        state_ = State::Cancelled;
        return;
    }
    errors.emplace_back(kAllFailed);
    errors_ = std::move(errors);
    state_ = State::Failed;
}

} // namespace engine

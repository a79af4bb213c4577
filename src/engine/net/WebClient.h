#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class Engine;

struct WebRequest {
    enum class Method { Get, Post };
    Method method = Method::Get;
    std::string url;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    std::chrono::milliseconds timeout{15000};
    // An answer longer than this is cut off and reported as an error, never handed on in part.
    std::size_t maxReplyBytes = std::size_t{1} << 20;
};

struct WebReply {
    // The HTTP status, or 0 when no answer came (no connection, time-out, dropped, too large).
    long status = 0;
    std::string body;
    // Empty when the answer came whole with a 2xx status; otherwise what went wrong, for logs.
    std::string error;

    bool Ok() const { return error.empty() && status >= 200 && status < 300; }
};

// Where requests go: libcurl in the game, something of their own in tests. A back end never calls
// `done` from Start itself: only from Pump, on the main thread, once per request.
class WebClient {
public:
    using Done = std::function<void(WebReply)>;
    virtual ~WebClient() = default;
    virtual void Start(WebRequest request, Done done) = 0;
    virtual void Pump() = 0;
};

// The engine's web requests: its back end is installed at start-up and pumped at the start of
// every frame, so that answers arrive on the main thread. Without a back end every request fails,
// on the next pump, with "no network".
class WebService {
public:
    explicit WebService(Engine& engine);

    void Install(std::shared_ptr<WebClient> client) { client_ = std::move(client); }
    bool installed() const { return client_ != nullptr; }

    void Start(WebRequest request, WebClient::Done done);
    void Pump();

private:
    std::shared_ptr<WebClient> client_;
    std::vector<WebClient::Done> refused_;
};

} // namespace engine

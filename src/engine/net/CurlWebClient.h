#pragma once

#include "engine/net/WebClient.h"

#include <memory>

namespace engine {

// The game's web back end: libcurl's multi interface, advanced by Pump() once a frame, so no
// thread of its own and every answer on the caller's thread. Only http and https are spoken, a
// redirect is handed back as its own answer (never followed), TLS peers are always verified, each
// request has its own time-out, and an answer over the request's size cap fails with no body.
class CurlWebClient : public WebClient {
public:
    CurlWebClient();
    ~CurlWebClient() override; // requests still running are dropped, their callbacks never called
    CurlWebClient(const CurlWebClient&) = delete;
    CurlWebClient& operator=(const CurlWebClient&) = delete;

    void Start(WebRequest request, Done done) override;
    void Pump() override;
    // Requests started and not yet answered.
    std::size_t Running() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace engine

#include "engine/net/WebClient.h"

#include "engine/Engine.h"

namespace engine {

WebService::WebService(Engine& engine) {
    engine.AddPhaseHook(FramePhase::Input, [](Engine& e) { e.Service<WebService>().Pump(); });
}

void WebService::Start(WebRequest request, WebClient::Done done) {
    if (client_) {
        client_->Start(std::move(request), std::move(done));
        return;
    }
    refused_.push_back(std::move(done));
}

void WebService::Pump() {
    // A refusal's callback may start another request: take the list before calling any of them.
    auto refused = std::exchange(refused_, {});
    for (auto& done : refused)
        done(WebReply{0, {}, "no network"});
    if (client_) client_->Pump();
}

} // namespace engine

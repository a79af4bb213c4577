#include "rdm/RdmBase.h"

#include "engine/Behaviour.h"
#include "engine/Engine.h"
#include "engine/net/WebClient.h"

#include <chrono>
#include <memory>

namespace RdmNS {
namespace {

using ReplySlot = std::shared_ptr<std::optional<engine::WebReply>>;

// Sends the request and waits for its answer on the frame loop. The slot, not the routine, is
// what the web service writes into: the routine may have been stopped with its behaviour.
engine::Routine RdmRunRequest(engine::WebService& web, engine::WebRequest request,
                              std::function<void(engine::WebReply)> onReply) {
    ReplySlot slot = std::make_shared<std::optional<engine::WebReply>>();
    web.Start(std::move(request), [slot](engine::WebReply reply) { *slot = std::move(reply); });
    // A named awaitable: GCC 12 destroys the captures of a temporary in a co_await expression
    // twice when the routine ends (the slot's count went to 0 one release early).
    engine::WaitUntil answered([slot] { return slot->has_value(); });
    co_await answered;
    onReply(std::move(**slot));
}

void RdmReportFailure(const FailDelegate& fail, long code, const std::string& error) {
    RdmBase::Log(" http request failed");
    RdmBase::Log(error);
    if (fail) fail(code, error);
}

std::string RdmDescribeFailure(const engine::WebReply& reply) {
    if (!reply.error.empty()) return reply.error;
    return "HTTP status " + std::to_string(reply.status);
}

} // namespace

void RdmBase::HttpPostJson(engine::Behaviour& behaviour, std::string url, std::string jsonBody,
                           const RdmSharedKey& aesSecret, SuccessDelegate success, FailDelegate fail) {
    engine::WebRequest request;
    request.method = engine::WebRequest::Method::Post;
    request.url = std::move(url);
    request.headers = {{"Content-Type", "text/plain"}};
    request.body = AesEncryptorBase64(jsonBody, aesSecret);
    request.timeout = std::chrono::seconds(kPostTimeoutSeconds);
    auto onReply = [key = aesSecret, success = std::move(success),
                    fail = std::move(fail)](engine::WebReply reply) {
        if (!reply.Ok()) return RdmReportFailure(fail, reply.status, RdmDescribeFailure(reply));
        std::optional<std::string> text = AesDecryptorBase64(reply.body, key);
        // An answer that came whole but does not open under our key is no answer: the caller
        // must not take it for one (a wrongly keyed or cut body, a proxy's error page).
        if (!text)
            return RdmReportFailure(fail, reply.status, "the answer is not Base64 text under the shared key");
        if (success) success(std::move(*text));
    };
    auto& web = behaviour.engine().Service<engine::WebService>();
    behaviour.StartRoutine(RdmRunRequest(web, std::move(request), std::move(onReply)), "rdm.post");
}

void RdmBase::HttpGET(engine::Behaviour& behaviour, std::string url, SuccessDelegate success,
                      FailDelegate fail) {
    engine::WebRequest request;
    request.method = engine::WebRequest::Method::Get;
    request.url = std::move(url);
    request.timeout = std::chrono::seconds(kGetTimeoutSeconds);
    auto onReply = [success = std::move(success), fail = std::move(fail)](engine::WebReply reply) {
        if (!reply.Ok()) return RdmReportFailure(fail, reply.status, RdmDescribeFailure(reply));
        if (success) success(std::move(reply.body));
    };
    auto& web = behaviour.engine().Service<engine::WebService>();
    behaviour.StartRoutine(RdmRunRequest(web, std::move(request), std::move(onReply)), "rdm.get");
}

} // namespace RdmNS

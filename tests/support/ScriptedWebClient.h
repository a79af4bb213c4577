#pragma once

#include "engine/net/WebClient.h"

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace testing_support {

// A web back end whose answers a test writes: every request is kept for the test to read, and is
// answered on the next pump by `answer`; while `hold` is set requests wait instead, until the test
// answers them one by one (so that two can be in flight at once).
class ScriptedWebClient : public engine::WebClient {
public:
    using Answer = std::function<engine::WebReply(const engine::WebRequest&)>;

    Answer answer = [](const engine::WebRequest&) { return engine::WebReply{0, {}, "no answer scripted"}; };
    bool hold = false;
    std::vector<engine::WebRequest> requests;

    void Start(engine::WebRequest request, Done done) override {
        requests.push_back(request);
        pending_.push_back({std::move(request), std::move(done)});
    }
    void Pump() override {
        if (hold) return;
        auto now = std::exchange(pending_, {});
        for (auto& [request, done] : now)
            done(answer(request));
    }
    size_t Pending() const { return pending_.size(); }
    enum class Which { Oldest, Newest };
    // Answers a held request whose address holds `urlPart`; false when there is none.
    bool ReplyTo(std::string_view urlPart, engine::WebReply reply, Which which = Which::Oldest) {
        for (size_t n = 0; n < pending_.size(); ++n) {
            const size_t i = which == Which::Oldest ? n : pending_.size() - 1 - n;
            if (pending_[i].first.url.find(urlPart) == std::string::npos) continue;
            Done done = std::move(pending_[i].second);
            pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(i));
            done(std::move(reply));
            return true;
        }
        return false;
    }

private:
    std::vector<std::pair<engine::WebRequest, Done>> pending_;
};

} // namespace testing_support

/*
 * Drives the web service through whole engine frames: a request is handed to Start and its
 * callback runs in a later Step, with an error reply when no back end is installed and with the
 * echoed body when EchoClient is. The last test fixes which combinations of status and error count
 * as success.
 */
#include "engine/Engine.h"
#include "engine/net/WebClient.h"

#include <gtest/gtest.h>

namespace {

// A back end that answers every request on the pump after it was started, echoing its body.
class EchoClient : public engine::WebClient {
public:
    void Start(engine::WebRequest request, Done done) override {
        pending_.emplace_back(std::move(request), std::move(done));
    }
    void Pump() override {
        // The queue is emptied before the callbacks run, because a callback may call Start:
        // appending to the vector being walked could invalidate the loop, and the new request has
        // to wait for the next Pump.
        auto now = std::exchange(pending_, {});
        for (auto& [request, done] : now)
            done(engine::WebReply{200, request.body, {}});
    }

private:
    std::vector<std::pair<engine::WebRequest, Done>> pending_;
};

TEST(WebService, WithoutABackEndARequestFailsOnTheNextFrameNotAtOnce) {
    engine::Engine engine;
    auto& web = engine.Service<engine::WebService>();
    std::vector<engine::WebReply> replies;
    web.Start({}, [&](engine::WebReply reply) { replies.push_back(reply); });
    EXPECT_TRUE(replies.empty());
    engine.Step(1.0 / 60);
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_FALSE(replies[0].Ok());
    EXPECT_EQ(replies[0].status, 0);
    EXPECT_EQ(replies[0].error, "no network");
}

TEST(WebService, AnswersArriveDuringTheFrameAndACallbackMayStartTheNextRequest) {
    engine::Engine engine;
    auto& web = engine.Service<engine::WebService>();
    web.Install(std::make_shared<EchoClient>());
    std::vector<std::string> bodies;
    engine::WebRequest first;
    first.body = "one";
    web.Start(first, [&](engine::WebReply reply) {
        bodies.push_back(reply.body);
        engine::WebRequest second;
        second.body = "two";
        web.Start(second, [&](engine::WebReply next) { bodies.push_back(next.body); });
    });
    engine.Step(1.0 / 60);
    // The second request was queued while the first was being answered, so one Step brings one
    // body.
    EXPECT_EQ(bodies, (std::vector<std::string>{"one"}));
    engine.Step(1.0 / 60);
    EXPECT_EQ(bodies, (std::vector<std::string>{"one", "two"}));
}

TEST(WebReply, OnlyAWhole2xxAnswerIsOk) {
    EXPECT_TRUE((engine::WebReply{204, {}, {}}.Ok()));
    EXPECT_FALSE((engine::WebReply{500, "x", {}}.Ok()));
    // Status 200 is not enough: a set error makes the reply a failure even though part of the body
    // is there.
    EXPECT_FALSE((engine::WebReply{200, "partial", "reply larger than 1048576 bytes"}.Ok()));
    EXPECT_FALSE((engine::WebReply{0, {}, "timed out"}.Ok()));
}

} // namespace

#include "RewardServer.h"
#include "rdm/Json.h"

#include <gtest/gtest.h>
#include <httplib.h>

using rewardserver::RewardServer;

namespace {

constexpr std::int64_t kServerClockMs = 1'700'000'000'123;

httplib::Client LoopbackClient(int port) {
    httplib::Client client("127.0.0.1", port);
    client.set_connection_timeout(std::chrono::seconds(5));
    client.set_read_timeout(std::chrono::seconds(5));
    return client;
}

} // namespace

TEST(RewardServerTest, AnswersTheClockInMillisecondsOnAPortItPicks) {
    RewardServer server([] { return kServerClockMs; });
    std::string problem;
    ASSERT_TRUE(server.Start(0, &problem)) << problem;
    ASSERT_GT(server.Port(), 0);
    auto client = LoopbackClient(server.Port());
    const auto reply = client.Get("/timestamp");
    ASSERT_TRUE(reply) << httplib::to_string(reply.error());
    EXPECT_EQ(reply->status, 200);
    EXPECT_EQ(reply->body, R"({"timestamp":1700000000123})");
    const auto json = RdmNS::Json::Deserialize(reply->body);
    ASSERT_TRUE(json && json->is_object());
    EXPECT_TRUE((*json)["timestamp"].is_number_integer());

    // Only the clock route is served so far, and only as a GET.
    const auto unknown = client.Get("/mulitConfig");
    ASSERT_TRUE(unknown);
    EXPECT_EQ(unknown->status, 404);
    const auto posted = client.Post("/timestamp", "x", "text/plain");
    ASSERT_TRUE(posted);
    EXPECT_NE(posted->status, 200);
}

TEST(RewardServerTest, TwoServersRunSideBySideAndAStoppedOneRefusesConnections) {
    RewardServer first([] { return std::int64_t{1}; });
    RewardServer second([] { return std::int64_t{2}; });
    ASSERT_TRUE(first.Start(0));
    ASSERT_TRUE(second.Start(0));
    const int firstPort = first.Port();
    EXPECT_NE(firstPort, second.Port());
    EXPECT_EQ(LoopbackClient(second.Port()).Get("/timestamp")->body, R"({"timestamp":2})");

    first.Stop();
    first.Stop(); // a second stop is harmless
    EXPECT_EQ(first.Port(), 0);
    const auto refused = LoopbackClient(firstPort).Get("/timestamp");
    EXPECT_FALSE(refused);
    EXPECT_EQ(LoopbackClient(second.Port()).Get("/timestamp")->body, R"({"timestamp":2})");

    // A stopped server starts again.
    ASSERT_TRUE(first.Start(0));
    EXPECT_EQ(LoopbackClient(first.Port()).Get("/timestamp")->body, R"({"timestamp":1})");
}

TEST(RewardServerTest, RefusesAPortInUseAnAbsurdPortAndASecondStart) {
    RewardServer holder;
    ASSERT_TRUE(holder.Start(0));
    RewardServer late;
    std::string problem;
    EXPECT_FALSE(late.Start(holder.Port(), &problem));
    EXPECT_EQ(problem, "cannot listen on 127.0.0.1:" + std::to_string(holder.Port()));
    EXPECT_EQ(late.Port(), 0);
    EXPECT_FALSE(late.Start(70000, &problem));
    EXPECT_EQ(problem, "port 70000 is not a port number");
    EXPECT_FALSE(holder.Start(0, &problem));
    EXPECT_EQ(problem, "the reward server is running already");
}

TEST(RewardServerTest, StopsAtOnceRightAfterStarting) {
    // The stop can come before the serving thread has begun to listen: it must still end.
    for (int i = 0; i < 20; ++i) {
        RewardServer server;
        ASSERT_TRUE(server.Start(0));
    }
}

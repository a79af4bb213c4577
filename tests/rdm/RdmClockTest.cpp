/*
 * Checks the network clock read, from the request through to the callbacks. The table gives a
 * scripted web client one reply per row and expects either whole seconds or a single failure. The
 * other test holds two requests open and answers them in reverse, to show that the SDK's own read
 * and the game's do not mix. Answers reach the callbacks only as frames run, so each test steps
 * the launch before it looks.
 */
#include "rdm/RdmApi.h"

#include "RdmSdkFixture.h"
#include "support/EngineFixture.h"
#include "support/ParamName.h"

#include <gtest/gtest.h>

using namespace RdmNS;
using namespace rdm_testing;

namespace {

// A test of another file names a suite RdmStatus in the same batch.
using RdmNS::RdmStatus;

// Collects what one read reports. Both callbacks hold a pointer to this object, so it must stay
// alive and in place until the request has been answered.
struct ClockRead {
    std::vector<int> seconds;
    std::vector<std::pair<long, std::string>> failures;
    GetTimestampSuccess Success() {
        return [this](int s) { seconds.push_back(s); };
    }
    GetTimestampFail Fail() {
        return [this](long code, const std::string& msg) { failures.push_back({code, msg}); };
    }
};

struct ClockCase {
    std::string name;
    engine::WebReply reply;
    std::optional<int> seconds; // none: the read fails
};

class RdmClockAnswerTest : public testing::TestWithParam<ClockCase> {
protected:
    testing_support::TempDir data;
};

TEST_P(RdmClockAnswerTest, OnlyAPositiveWholeNumberOfSecondsIsATime) {
    const ClockCase& c = GetParam();
    SdkLaunch launch(data.Path());
    launch.web->answer = [&](const engine::WebRequest&) { return c.reply; };
    auto& runner = launch.engine().world().CreateObject("runner").AddComponent<testing_support::Probe>();
    ClockRead read;
    RdmApi::GetTimestampFromNetwork(runner, read.Success(), read.Fail());
    // The request goes out during the call itself, before any frame runs; only the answer waits
    // for the frames below.
    ASSERT_EQ(launch.web->requests.size(), 1u);
    EXPECT_EQ(launch.web->requests[0].url, std::string(kSdkTestBase) + "/timestamp");
    launch.Frames(2);
    if (c.seconds) {
        EXPECT_EQ(read.seconds, std::vector<int>{*c.seconds});
        EXPECT_TRUE(read.failures.empty());
    } else {
        EXPECT_TRUE(read.seconds.empty());
        // A refused answer must be reported exactly once, and never along with a time.
        ASSERT_EQ(read.failures.size(), 1u);
    }
}

// The server sends milliseconds and the result is an int of seconds: 1700000000123 loses its last
// three digits, and 999 comes to 0, which is not accepted. 3000000000000 would be 3000000000
// seconds, above the int limit of 2147483647. The 503 row has a good body, so the status alone
// must refuse it.
INSTANTIATE_TEST_SUITE_P(
    Answers, RdmClockAnswerTest,
    testing::Values(
        ClockCase{"MillisecondsBecomeWholeSeconds", ClockAnswer(1'700'000'000'123), 1'700'000'000},
        ClockCase{"Zero", ClockAnswer(0), std::nullopt},
        ClockCase{"LessThanASecond", ClockAnswer(999), std::nullopt},
        ClockCase{"Negative", ClockAnswer(-5000), std::nullopt},
        ClockCase{"PastTheIntRange", ClockAnswer(std::int64_t{3'000'000'000'000}), std::nullopt},
        ClockCase{"PastSixtyFourBits", {200, R"({"timestamp":18446744073709551615})", {}}, std::nullopt},
        ClockCase{"AText", {200, R"({"timestamp":"1700000000123"})", {}}, std::nullopt},
        ClockCase{"AFraction", {200, R"({"timestamp":1700000000123.5})", {}}, std::nullopt},
        ClockCase{"Missing", {200, R"({"time":1700000000123})", {}}, std::nullopt},
        ClockCase{"NotAnObject", {200, R"([1700000000123])", {}}, std::nullopt},
        ClockCase{"NotJson", {200, "1700000000123 ms", {}}, std::nullopt},
        ClockCase{"ServerError", {503, R"({"timestamp":1700000000123})", {}}, std::nullopt},
        ClockCase{"NoAnswer", {0, {}, "timed out"}, std::nullopt}),
    testing_support::ByName{});

// The SDK's own clock read at its start and another one (the game's server clock) in flight at
// once, answered in the opposite order: each answer goes to the pair its own request was given.
TEST(RdmClockTest, TwoReadsInFlightEachAnswerTheirOwnCallbacks) {
    testing_support::TempDir data;
    SdkLaunch launch(data.Path());
    // Set before the SDK is made, because its own clock read goes out as it starts and would
    // otherwise not be left waiting.
    launch.web->hold = true;
    launch.MakeSdk();
    ASSERT_EQ(launch.web->Pending(), 1u) << "the SDK reads the clock as it starts";
    auto& runner = launch.engine().world().CreateObject("runner").AddComponent<testing_support::Probe>();
    ClockRead game;
    RdmApi::GetTimestampFromNetwork(runner, game.Success(), game.Fail());
    ASSERT_EQ(launch.web->Pending(), 2u);

    const std::int64_t sdkAnswer = 1'700'000'000'000;
    // The gap is three days, or 259200 seconds, so the game expects 1700259200. An answer given to
    // the wrong reader would change both the seconds and the stored date.
    const std::int64_t gameAnswer = sdkAnswer + 3 * 86'400'000;
    // The later request is answered first, then the SDK's own.
    using Which = testing_support::ScriptedWebClient::Which;
    ASSERT_TRUE(launch.web->ReplyTo("/timestamp", ClockAnswer(gameAnswer), Which::Newest));
    launch.Frames(1);
    EXPECT_EQ(game.seconds, std::vector<int>{1'700'259'200});
    EXPECT_EQ(launch.engine().prefs().GetInt("RDM_active_day"), 0) << "the game's answer is not the SDK's";
    // Only the SDK's own request is still waiting, so there is no need to say which one is meant.
    ASSERT_TRUE(launch.web->ReplyTo("/timestamp", ClockAnswer(sdkAnswer)));
    launch.Frames(1);
    EXPECT_EQ(game.seconds, std::vector<int>{1'700'259'200}) << "the SDK's answer is not the game's";
    EXPECT_EQ(launch.engine().prefs().GetInt("RDM_active_day"), 1);
    // The calendar date depends on the machine's time zone, so the expected text comes from the
    // same conversion and is not written out.
    EXPECT_EQ(launch.engine().prefs().GetString("RDM_last_date"),
              RdmAchievementManager::LocalDateOf(1'700'000'000));
    EXPECT_TRUE(game.failures.empty());
}

} // namespace

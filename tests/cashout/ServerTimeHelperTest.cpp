#include "cashout/ServerTimeHelper.h"

#include "engine/prefs/PrefStores.h"
#include "support/LogCapture.h"
#include "support/ParamName.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <ostream>

#include <regex>

using Quorvin::ServerTimeHelper;

namespace {

// The real secure store in a temp folder, a running clock the test turns and a request that
// holds its answer until the test gives one.
class ServerClock : public testing::Test {
protected:
    void SetUp() override {
        ServerTimeHelper::reset();
        ServerTimeHelper::setRunningClock([this] { return running; });
        ServerTimeHelper::setRequest([this](std::function<void(int)> onSuccess) {
            ++requests;
            answer = std::move(onSuccess);
        });
    }
    void TearDown() override { ServerTimeHelper::reset(); }

    // The stores as a later launch reads them: only flushed values are there.
    engine::PrefStores Reopen() { return engine::OpenPrefStores(dir.Path()); }

    testing_support::TempDir dir{"server-time"};
    engine::PrefStores stores = engine::OpenPrefStores(dir.Path());
    engine::PrefStore& secure = *stores.secure;
    int64_t running = 30;
    int requests = 0;
    std::function<void(int)> answer;
};

TEST_F(ServerClock, AnAnswerSetsTheClockWhichThenRunsOnTheAppsRunningTime) {
    ServerTimeHelper::getServerTime(secure);
    ASSERT_EQ(requests, 1);
    EXPECT_FALSE(ServerTimeHelper::hasServerTime()) << "known only once the answer arrives";
    answer(1'700'000'000);
    EXPECT_TRUE(ServerTimeHelper::hasServerTime());
    EXPECT_EQ(ServerTimeHelper::serverTimeAtAppOpen, 1'700'000'000 - 30);
    EXPECT_EQ(ServerTimeHelper::nowTimestamp(), 1'700'000'000);
    running = 95;
    EXPECT_EQ(ServerTimeHelper::nowTimestamp(), 1'700'000'065) << "one second a second of running time";

    ServerTimeHelper::getServerTime(secure);
    EXPECT_EQ(requests, 1) << "a known server time is not asked again";

    engine::PrefStores later = Reopen();
    EXPECT_EQ(later.secure->GetInt("last_server_timestamp"), 1'700'000'000);
    EXPECT_TRUE(std::regex_match(later.secure->GetString("last_requested_stime_local_time"),
                                 std::regex(R"(\d{1,2}/\d{1,2}/\d{4} \d{1,2}:\d\d:\d\d [AP]M)")))
        << later.secure->GetString("last_requested_stime_local_time");
}

struct RefusedAnswer {
    const char* name;
    int seconds;
};
void PrintTo(const RefusedAnswer& row, std::ostream* os) {
    *os << row.name;
}

class ServerClockRefusal : public ServerClock, public testing::WithParamInterface<RefusedAnswer> {};

TEST_P(ServerClockRefusal, LeavesTheClockUnknownWritesNothingAndAsksAgainNextTime) {
    testing_support::LogCapture log;
    ServerTimeHelper::getServerTime(secure);
    answer(GetParam().seconds);
    EXPECT_FALSE(ServerTimeHelper::hasServerTime());
    EXPECT_FALSE(secure.HasKey("last_server_timestamp"));
    EXPECT_TRUE(log.Contains("the server clock stays unknown"));
    ServerTimeHelper::markTimestamp(secure, "date_start_3daymission_stime");
    EXPECT_FALSE(ServerTimeHelper::hasMarkedTimestamp(secure, "date_start_3daymission_stime"));
    ServerTimeHelper::getServerTime(secure);
    EXPECT_EQ(requests, 2);
}

INSTANTIATE_TEST_SUITE_P(Answers, ServerClockRefusal,
                         testing::Values(RefusedAnswer{"Zero", 0}, RefusedAnswer{"Negative", -5},
                                         RefusedAnswer{"BelowTheRunningTime", 29},
                                         RefusedAnswer{"EqualToTheRunningTime", 30}),
                         testing_support::ByName{});

TEST_F(ServerClock, AFailedRequestChangesNothingAndTheNextCallTriesAgain) {
    ServerTimeHelper::getServerTime(secure);
    answer = nullptr; // the request failed: its success action never runs
    EXPECT_FALSE(ServerTimeHelper::hasServerTime());
    ServerTimeHelper::getServerTime(secure);
    EXPECT_EQ(requests, 2);
    answer(1'650'000'000);
    EXPECT_TRUE(ServerTimeHelper::hasServerTime());
}

TEST_F(ServerClock, MarksAreWrittenOnlyOnceTheServerTimeIsKnownAndSurviveTheLaunch) {
    const char* key = "date_start24h_redeemed_stimePayPal";
    ServerTimeHelper::markTimestamp(secure, key);
    EXPECT_FALSE(ServerTimeHelper::hasMarkedTimestamp(secure, key));
    EXPECT_EQ(ServerTimeHelper::getMarkedTimestamp(secure, key), 0);

    ServerTimeHelper::getServerTime(secure);
    answer(1'700'000'000);
    running = 130;
    ServerTimeHelper::markTimestamp(secure, key);
    EXPECT_TRUE(ServerTimeHelper::hasMarkedTimestamp(secure, key));
    EXPECT_EQ(ServerTimeHelper::getMarkedTimestamp(secure, key), 1'700'000'100);

    // A new launch knows no server time, but the mark was flushed.
    ServerTimeHelper::reset();
    engine::PrefStores later = Reopen();
    EXPECT_FALSE(ServerTimeHelper::hasServerTime());
    EXPECT_EQ(ServerTimeHelper::getMarkedTimestamp(*later.secure, key), 1'700'000'100);
}

TEST(ServerClockWithoutSdk, AsksNothingAndStaysUnknown) {
    ServerTimeHelper::reset();
    testing_support::LogCapture log;
    testing_support::TempDir dir{"server-time-none"};
    engine::PrefStores stores = engine::OpenPrefStores(dir.Path());
    ServerTimeHelper::getServerTime(*stores.secure);
    EXPECT_FALSE(ServerTimeHelper::hasServerTime());
    EXPECT_TRUE(log.Contains("no reward server to ask"));
}

} // namespace

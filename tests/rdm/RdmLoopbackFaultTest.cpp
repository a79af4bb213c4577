// The redemption client as the game runs it (RdmApi over the libcurl back end)
// against the reference reward server over real loopback HTTP, with the
// server's faults on each route. Every scenario ends: the client opens, closes
// or reports the failure, and never credits or hangs.
#include "RdmLoopbackFixture.h"
#include "engine/Engine.h"
#include "engine/prefs/PrefStores.h"
#include "rdm/Json.h"
#include "rdm/RdmApi.h"
#include "rdm/RdmSdk.h"
#include "support/LogCapture.h"
#include "support/ParamName.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

using RdmNS::RdmApi;
using RdmNS::RdmSdk;
using rewardserver::Fault;
using rewardserver::FaultKind;
using rewardserver::Route;

namespace {

using namespace std::chrono_literals;
// A test of another file names a suite RdmStatus in the same batch.
using RdmStatusOfSdk = RdmNS::RdmStatus;

using rdm_testing::LoopbackLaunch;
using rdm_testing::LoopbackServer;

// The configuration an earlier run cached: Amazon only, so that a client opened
// from it shows.
std::string LoopbackCachedConfigText() {
    rewardserver::Scenario amazonOnly = testing_support::ShippedScenario();
    // Relies on PayPal standing first in the shipped scenario. The test later expects PayPal to be
    // absent and Amazon to have its three items.
    amazonOnly.currencies.erase(amazonOnly.currencies.begin());
    // Written as plain JSON, without the encoding the server's answers carry, because that is the
    // form in which the client keeps its cache file.
    return RdmNS::Json::Serialize(rewardserver::ConfigurationAnswer(amazonOnly));
}

// A file that does not exist reads as the empty string, since a stream that failed to open yields
// no characters. Binary mode keeps the text byte for byte for the comparisons.
std::string LoopbackFileText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// With the default of -1 the fault stays for every request, while 1 spoils the first answer only,
// as the two Status503 rows show. The text matters to FaultKind::Text, which sends it as the
// answer.
Fault LoopbackSpoil(FaultKind kind, int times = -1, std::string text = {}) {
    Fault fault;
    fault.kind = kind;
    fault.times = times;
    fault.text = std::move(text);
    // 3 << 20 is 3145728 bytes, three times the 1048576 at which the client gives up on a reply.
    if (kind == FaultKind::Huge) fault.size = std::size_t{3} << 20;
    if (kind == FaultKind::Status) fault.status = 503;
    return fault;
}

// Leaves the kind at its default, so the answer itself is a healthy one and only its delay can
// make the request fail.
Fault LoopbackLate(std::chrono::milliseconds delay, int times) {
    Fault fault;
    fault.delay = delay;
    fault.times = times;
    return fault;
}

// What lies on disk before the client starts: no file, a readable configuration, or JSON cut off
// in the middle.
enum class LoopbackCache { None, Good, Corrupt };
// What must lie there afterwards: no file, a new text from the server, the earlier bytes
// unchanged, or the server's refusal.
enum class LoopbackCacheAfter { Absent, Server, Earlier, Refusal };

struct LoopbackConfigCase {
    const char* name;
    Fault fault;
    LoopbackCache cache;
    // The server is started and then stopped, so the client calls an address where nothing answers
    // any more.
    bool serverDown;
    RdmStatusOfSdk status;
    int requests; // configuration requests the server saw
    LoopbackCacheAfter cacheAfter;
    // Part of a line the log must hold. Every closed case reports the same failure message, so the
    // log is what tells one cause from another.
    const char* logLine;
    // 0 stands for open from the cache, which offers Amazon but no PayPal.
    int paypalItems; // items offered in PayPal once open (-1: closed)
};

void PrintTo(const LoopbackConfigCase& c, std::ostream* os) {
    *os << c.name;
}

constexpr auto kLoopbackOpen = RdmStatusOfSdk::RDM_OPEN;
constexpr auto kLoopbackClose = RdmStatusOfSdk::RDM_CLOSE;

// Leaves of the wrong JSON type inside a configuration that otherwise reads:
// the one item whose value is a number is dropped, the currency stays.
const char* const kWrongLeaves =
    R"({"isSuccess":true,"data":{"mulit_currency":[{"currency":"PayPal","is_float":"1","item_configs":[)"
    R"({"item_name":"five","value":5,"item_conditions":[]},{"item_name":"ten","value":"10","item_conditions":[]}],)"
    R"("pop_rules":[],"cash_rule":{"name":"cost_total","params":[{"param":"0,0.1,0.5"}]}}]}})";

// The request counts show the retry rule. Without a cache, a failed or unreadable answer is tried
// three times in all before the client closes. With a good cache, one bad answer is enough and the
// cached configuration opens it. A refusal is a proper answer, so it closes after one request and
// is stored. Zero belongs to the stopped server, which no request reaches. An unreadable answer
// does not overwrite an earlier cache, and a corrupt cache is left as it was.
const LoopbackConfigCase kConfigCases[] = {
    {"Healthy",
     {},
     LoopbackCache::None,
     false,
     kLoopbackOpen,
     1,
     LoopbackCacheAfter::Server,
     "rdm:save config to file rdm_config.dat",
     3},
    {"HealthyReplacesAnEarlierCache",
     {},
     LoopbackCache::Good,
     false,
     kLoopbackOpen,
     1,
     LoopbackCacheAfter::Server,
     "rdm:save config",
     3},
    {"Status503Always", LoopbackSpoil(FaultKind::Status), LoopbackCache::None, false, kLoopbackClose, 3,
     LoopbackCacheAfter::Absent, "rdm:load http config error503 HTTP status 503", -1},
    {"Status503OnceThenWell", LoopbackSpoil(FaultKind::Status, 1), LoopbackCache::None, false, kLoopbackOpen,
     2, LoopbackCacheAfter::Server, "rdm:wait 10 seconds and try again. try times 2", 3},
    {"DroppedConnection", LoopbackSpoil(FaultKind::Drop), LoopbackCache::None, false, kLoopbackClose, 3,
     LoopbackCacheAfter::Absent, "rdm:load http config error0 Transferred a partial file", -1},
    {"Truncated", LoopbackSpoil(FaultKind::Truncate), LoopbackCache::None, false, kLoopbackClose, 3,
     LoopbackCacheAfter::Absent, "the answer is not Base64 text under the shared key", -1},
    {"NotBase64", LoopbackSpoil(FaultKind::NotBase64), LoopbackCache::None, false, kLoopbackClose, 3,
     LoopbackCacheAfter::Absent, "the answer is not Base64 text under the shared key", -1},
    {"WrongKey", LoopbackSpoil(FaultKind::WrongKey), LoopbackCache::None, false, kLoopbackClose, 3,
     LoopbackCacheAfter::Absent, "the answer is not Base64 text under the shared key", -1},
    {"HugeBody", LoopbackSpoil(FaultKind::Huge), LoopbackCache::None, false, kLoopbackClose, 3,
     LoopbackCacheAfter::Absent, "reply larger than 1048576 bytes", -1},
    {"JsonNotAnObject", LoopbackSpoil(FaultKind::Text, -1, "[1,2]"), LoopbackCache::None, false,
     kLoopbackClose, 3, LoopbackCacheAfter::Absent, "rdm:parse json error [1,2]", -1},
    {"NotJsonAtAll", LoopbackSpoil(FaultKind::Text, -1, "{\"isSuccess\":"), LoopbackCache::None, false,
     kLoopbackClose, 3, LoopbackCacheAfter::Absent, "rdm:parse json error", -1},
    {"IsSuccessMissing", LoopbackSpoil(FaultKind::Text, -1, R"({"data":{}})"), LoopbackCache::None, false,
     kLoopbackClose, 3, LoopbackCacheAfter::Absent, "rdm:load from file error", -1},
    {"IsSuccessAText", LoopbackSpoil(FaultKind::Text, -1, R"({"isSuccess":"true"})"), LoopbackCache::None,
     false, kLoopbackClose, 3, LoopbackCacheAfter::Absent, "rdm:load from file error", -1},
    {"DataMissing", LoopbackSpoil(FaultKind::Text, -1, R"({"isSuccess":true})"), LoopbackCache::None, false,
     kLoopbackClose, 3, LoopbackCacheAfter::Absent, "rdm:load from file error", -1},
    {"CurrencyListMissing", LoopbackSpoil(FaultKind::Text, -1, R"({"isSuccess":true,"data":{}})"),
     LoopbackCache::None, false, kLoopbackClose, 3, LoopbackCacheAfter::Absent, "rdm:load from file error",
     -1},
    {"WrongLeafTypesDropOnlyTheirItem", LoopbackSpoil(FaultKind::Text, -1, kWrongLeaves), LoopbackCache::None,
     false, kLoopbackOpen, 1, LoopbackCacheAfter::Server, "rdm:save config", 1},
    {"RefusedByTheServer", LoopbackSpoil(FaultKind::Text, -1, R"({"isSuccess":false})"), LoopbackCache::None,
     false, kLoopbackClose, 1, LoopbackCacheAfter::Refusal, "rdm:get config but isSuccess is false", -1},
    {"ServerDownWithACache",
     {},
     LoopbackCache::Good,
     true,
     kLoopbackOpen,
     0,
     LoopbackCacheAfter::Earlier,
     "rdm:load from file success",
     0},
    {"ServerDownWithACorruptCache",
     {},
     LoopbackCache::Corrupt,
     true,
     kLoopbackClose,
     0,
     LoopbackCacheAfter::Earlier,
     "rdm:parse file error",
     -1},
    {"GarbageAnswerWithACache", LoopbackSpoil(FaultKind::NotBase64), LoopbackCache::Good, false,
     kLoopbackOpen, 1, LoopbackCacheAfter::Earlier, "rdm:load from file success", 0},
    {"UnparsableAnswerLeavesTheCacheAlone", LoopbackSpoil(FaultKind::Text, -1, R"({"isSuccess":1})"),
     LoopbackCache::Good, false, kLoopbackOpen, 1, LoopbackCacheAfter::Earlier, "rdm:load from file success",
     0},
};

// Each case has a directory of its own, so no case finds the cache another one wrote. The server
// and the launch are locals of the test and are gone before the directory and the log are.
class RdmLoopbackConfig : public ::testing::TestWithParam<LoopbackConfigCase> {
protected:
    testing_support::TempDir data{"rdm-loopback"};
    testing_support::LogCapture log;
};

TEST_P(RdmLoopbackConfig, EndsOpenOrClosedAsTheServerAllows) {
    const LoopbackConfigCase& c = GetParam();
    const auto cacheFile = data.Path() / "rdm_config.dat";
    // The cache must be in place before the client starts. The stream is a temporary, closed at
    // the end of the statement, so the text is on disk when it is read back below.
    if (c.cache == LoopbackCache::Good)
        std::ofstream(cacheFile, std::ios::binary) << LoopbackCachedConfigText();
    if (c.cache == LoopbackCache::Corrupt) std::ofstream(cacheFile, std::ios::binary) << "{\"isSuccess\":tru";
    // Stays empty when no cache was laid down, so the later check for a changed file also holds
    // for a first write.
    const std::string cachedBefore = LoopbackFileText(cacheFile);

    rewardserver::RewardServer server(LoopbackServer());
    ASSERT_TRUE(server.Start(0));
    // Read while the server is up, so that after a Stop the client still has the address it served
    // on.
    const std::string base = server.BaseUrl();
    // Set before the client is launched, so that its very first request meets the fault.
    server.SetFault(Route::Config, c.fault);
    if (c.serverDown) server.Stop();

    LoopbackLaunch launch(data.Path(), base);
    launch.MakeSdk();
    int successes = 0;
    std::vector<std::string> failures;
    RdmApi::Init(
        rdm_testing::SdkTestInitInfo(), [&](const RdmNS::RdmConfig&) { ++successes; },
        [&](const std::string& message) { failures.push_back(message); });
    // Runs the game until the client has decided either way. The limit keeps a client that hangs
    // in INITING from blocking the test, and the status check below then fails.
    launch.RunUntil([] { return RdmApi::GetRdmStatus() != RdmStatusOfSdk::INITING; }, 30);

    EXPECT_EQ(RdmApi::GetRdmStatus(), c.status);
    // The sum catches a client that calls back twice, calls both callbacks, or calls neither.
    EXPECT_EQ(successes + failures.size(), 1u) << "exactly one callback";
    if (c.status == kLoopbackClose) {
        // The game gets this one message whatever went wrong.
        EXPECT_EQ(failures, std::vector<std::string>{"did not pass the rule"});
    }
    EXPECT_EQ(server.Requests(Route::Config), c.requests);
    EXPECT_TRUE(log.Contains(c.logLine)) << c.logLine;
    switch (c.cacheAfter) {
    case LoopbackCacheAfter::Absent:
        EXPECT_FALSE(std::filesystem::exists(cacheFile));
        break;
    case LoopbackCacheAfter::Earlier:
        // Compared byte for byte: falling back on the cache must not rewrite it, not even when it
        // could not be parsed.
        EXPECT_EQ(LoopbackFileText(cacheFile), cachedBefore);
        break;
    case LoopbackCacheAfter::Refusal:
        // The refusal is kept exactly as the server worded it.
        EXPECT_EQ(LoopbackFileText(cacheFile), R"({"isSuccess":false})");
        break;
    case LoopbackCacheAfter::Server: {
        const std::string cached = LoopbackFileText(cacheFile);
        // The Healthy rows differ in what was there before, so the text must have changed and must
        // also parse as it stands on disk.
        EXPECT_NE(cached, cachedBefore);
        EXPECT_TRUE(RdmNS::RdmConfig::Parse(cached)) << cached;
        break;
    }
    }
    const auto paypal = RdmApi::GetAllItems("PayPal");
    if (c.paypalItems < 0) {
        // A closed client offers no items at all.
        EXPECT_FALSE(paypal);
    } else if (c.paypalItems == 0) {
        EXPECT_FALSE(paypal) << "the cache offers Amazon only";
        ASSERT_TRUE(RdmApi::GetAllItems("Amazon"));
        // Three Amazon items prove that the cached configuration was really loaded, which PayPal's
        // absence alone would not.
        EXPECT_EQ(RdmApi::GetAllItems("Amazon")->size(), 3u);
    } else {
        ASSERT_TRUE(paypal);
        EXPECT_EQ(static_cast<int>(paypal->size()), c.paypalItems);
    }
    // The ledger counts the start and holds no money whatever the server did.
    EXPECT_EQ(launch.engine().prefs().GetInt("RDM_open_times"), 1);
    EXPECT_EQ(RdmApi::GetCash("PayPal"), 0);
    EXPECT_EQ(RdmApi::GetCash("Amazon"), 0);
    // No more requests once ended, however long the game runs on.
    launch.RunUntil([] { return false; }, 30);
    EXPECT_EQ(server.Requests(Route::Config), c.requests);
}

INSTANTIATE_TEST_SUITE_P(Faults, RdmLoopbackConfig, ::testing::ValuesIn(kConfigCases),
                         testing_support::ByName{});

struct LoopbackClockCase {
    const char* name;
    Fault fault;
    // 0 can stand for failure because no accepted answer gives it: a time under one second is
    // refused.
    int seconds;         // what the success callback got; 0: the failure callback ran
    const char* logLine; // a line of the SDK's log; none for a good answer
};

void PrintTo(const LoopbackClockCase& c, std::ostream* os) {
    *os << c.name;
}

// The timestamp arrives in milliseconds and is handed on in whole seconds. 999 comes to 0 and is
// refused as not positive, and 99999999999999999 comes to about 10^14 seconds, far past the
// largest int, 2147483647. The value must be a JSON integer, so neither the quoted number nor
// 1.7e12 is taken, although both name a plausible time.
const LoopbackClockCase kClockCases[] = {
    {"Healthy", {}, 1'700'000'000, nullptr},
    {"Status503", LoopbackSpoil(FaultKind::Status), 0, "rdm:HTTP status 503"},
    {"DroppedConnection", LoopbackSpoil(FaultKind::Drop), 0, "Transferred a partial file"},
    {"Truncated", LoopbackSpoil(FaultKind::Truncate), 0, "the clock answer holds no positive timestamp"},
    {"NotJson", LoopbackSpoil(FaultKind::NotBase64), 0, "the clock answer holds no positive timestamp"},
    {"HugeBody", LoopbackSpoil(FaultKind::Huge), 0, "reply larger than 1048576 bytes"},
    {"Negative", LoopbackSpoil(FaultKind::Text, -1, R"({"timestamp":-5})"), 0, "no positive timestamp"},
    {"UnderASecond", LoopbackSpoil(FaultKind::Text, -1, R"({"timestamp":999})"), 0, "no positive timestamp"},
    {"AText", LoopbackSpoil(FaultKind::Text, -1, R"({"timestamp":"1700000000123"})"), 0,
     "no positive timestamp"},
    {"ADouble", LoopbackSpoil(FaultKind::Text, -1, R"({"timestamp":1.7e12})"), 0, "no positive timestamp"},
    {"Missing", LoopbackSpoil(FaultKind::Text, -1, R"({"time":1700000000123})"), 0, "no positive timestamp"},
    {"NotAnObject", LoopbackSpoil(FaultKind::Text, -1, "[1700000000123]"), 0, "no positive timestamp"},
    {"PastTheIntRange", LoopbackSpoil(FaultKind::Text, -1, R"({"timestamp":99999999999999999})"), 0,
     "no positive timestamp"},
};

class RdmLoopbackClock : public ::testing::TestWithParam<LoopbackClockCase> {
protected:
    testing_support::TempDir data{"rdm-clock"};
    testing_support::LogCapture log;
};

// Both clock reads of a start (the SDK's own, for the active day, and one of
// the game's) meet the fault; each answers to its own callbacks, and only a
// good answer makes an active day.
TEST_P(RdmLoopbackClock, AnswersEachReadAndCountsADayOnlyForAGoodOne) {
    const LoopbackClockCase& c = GetParam();
    rewardserver::RewardServer server(LoopbackServer());
    ASSERT_TRUE(server.Start(0));
    // Must come before MakeSdk, because the SDK makes a clock read of its own and both reads have
    // to meet the fault.
    server.SetFault(Route::Clock, c.fault);
    LoopbackLaunch launch(data.Path(), server.BaseUrl());
    RdmSdk& sdk = launch.MakeSdk();
    // Doubles as "no answer yet" in the wait below.
    int seconds = 0;
    std::vector<long> failures;
    RdmApi::GetTimestampFromNetwork(
        sdk, [&](int s) { seconds = s; }, [&](long code, const std::string&) { failures.push_back(code); });
    // Waits for the game's read only. The SDK's own may end earlier or later.
    launch.RunUntil([&] { return seconds != 0 || !failures.empty(); }, 10);
    // The SDK's own read ends too: it stores the day, or logs its failure. A loaded machine can
    // take a while over two 3 MiB answers, so this waits for the outcome, not a fixed time.
    launch.RunUntil(
        [&] { return c.seconds ? launch.Has("RDM_last_date") : log.Contains("rdm:cal timestamp error"); },
        10);

    EXPECT_EQ(seconds, c.seconds);
    EXPECT_EQ(failures.size(), c.seconds == 0 ? 1u : 0u);
    // One request for each reader: they do not share an answer, and a failed clock read is not
    // tried again, unlike the configuration.
    EXPECT_EQ(server.Requests(Route::Clock), 2);
    if (c.seconds) {
        EXPECT_EQ(launch.engine().prefs().GetInt("RDM_active_day"), 1);
        EXPECT_TRUE(launch.Has("RDM_last_date"));
    } else {
        // Has asks whether the key exists, so a stored zero would fail here too.
        EXPECT_FALSE(launch.Has("RDM_active_day"));
        EXPECT_FALSE(launch.Has("RDM_last_date"));
        EXPECT_TRUE(log.Contains("rdm:cal timestamp error")) << "the SDK's own read failed too";
    }
    if (c.logLine) {
        EXPECT_TRUE(log.Contains(c.logLine)) << c.logLine;
    } else {
        // A good answer has no line to look for, so the check is that neither reader reported an
        // error.
        EXPECT_FALSE(log.Contains("rdm:cal timestamp error"));
        EXPECT_FALSE(log.Contains("http request failed"));
    }
}

INSTANTIATE_TEST_SUITE_P(Faults, RdmLoopbackClock, ::testing::ValuesIn(kClockCases),
                         testing_support::ByName{});

// The slow faults, each on its own: an answer later than the request's time-out
// is a failure, and the client goes on (the clock's 5 s, the configuration's 15
// s then its next try).
TEST(RdmLoopbackSlow, AClockAnswerPastFiveSecondsIsAFailure) {
    testing_support::TempDir data{"rdm-slow-clock"};
    testing_support::LogCapture log;
    rewardserver::RewardServer server(LoopbackServer());
    ASSERT_TRUE(server.Start(0));
    // Six seconds is one past the time-out, and -1 delays every clock answer, the one to the SDK's
    // own read included.
    server.SetFault(Route::Clock, LoopbackLate(6s, -1));
    LoopbackLaunch launch(data.Path(), server.BaseUrl());
    RdmSdk& sdk = launch.MakeSdk();
    std::vector<long> failures;
    // The steady clock is not moved by changes to the system time, and it starts before the
    // request so that the measured span covers the whole wait.
    const auto start = std::chrono::steady_clock::now();
    RdmApi::GetTimestampFromNetwork(
        sdk, [&](int) { ADD_FAILURE() << "a late answer was taken"; },
        [&](long code, const std::string&) { failures.push_back(code); });
    launch.RunUntil([&] { return !failures.empty(); }, 10000);
    const auto took = std::chrono::steady_clock::now() - start;
    // The code is the HTTP status, and a request that timed out never got one. The configuration's
    // log shows the same 0 in "error0", against "error503" for a real status.
    EXPECT_EQ(failures, std::vector<long>{0});
    // Not sooner than the time-out; not at the 6 s answer either, or it would have been taken.
    EXPECT_GE(took, 4900ms);
    EXPECT_TRUE(log.Contains("Timeout was reached"));
    EXPECT_FALSE(launch.Has("RDM_active_day"));
}

TEST(RdmLoopbackSlow, AConfigurationPastFifteenSecondsIsTriedAgainAndOpens) {
    testing_support::TempDir data{"rdm-slow-config"};
    testing_support::LogCapture log;
    rewardserver::RewardServer server(LoopbackServer());
    ASSERT_TRUE(server.Start(0));
    // Only the first answer is late, by one second more than the 15 allowed, so the second try
    // gets a healthy answer at once.
    server.SetFault(Route::Config, LoopbackLate(16s, 1));
    LoopbackLaunch launch(data.Path(), server.BaseUrl());
    launch.MakeSdk();
    bool opened = false;
    RdmApi::Init(
        rdm_testing::SdkTestInitInfo(), [&](const RdmNS::RdmConfig&) { opened = true; },
        [](const std::string&) {});
    launch.RunUntil([] { return RdmApi::GetRdmStatus() != RdmStatusOfSdk::INITING; }, 10000);
    EXPECT_TRUE(opened);
    EXPECT_EQ(RdmApi::GetRdmStatus(), kLoopbackOpen);
    // The abandoned request counts as well, because the server had received it before the client
    // gave up. Exactly one retry followed.
    EXPECT_EQ(server.Requests(Route::Config), 2);
    EXPECT_TRUE(log.Contains("rdm:load http config error0 Timeout was reached"));
}

} // namespace

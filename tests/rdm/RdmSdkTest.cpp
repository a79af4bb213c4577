#include "rdm/RdmSdk.h"

#include "RdmSdkFixture.h"
#include "support/LogCapture.h"
#include "support/ParamName.h"

#include <fstream>
#include <gtest/gtest.h>

using namespace RdmNS;
using namespace rdm_testing;

namespace {

// A test of another file names a suite RdmStatus in the same batch.
using RdmNS::RdmStatus;

std::string ReadFileText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

struct OpenOutcome {
    int successes = 0;
    std::vector<std::string> failures;
};

class RdmSdkStartTest : public testing::Test {
protected:
    testing_support::TempDir data;
    testing_support::LogCapture log;
    OpenOutcome opened;

    void Init(SdkLaunch& launch, InitInfo info = SdkTestInitInfo()) {
        (void)launch;
        RdmApi::Init(
            std::move(info), [this](const RdmConfig&) { ++opened.successes; },
            [this](const std::string& msg) { opened.failures.push_back(msg); });
    }
    std::filesystem::path Cache() const { return data.Path() / "rdm_config.dat"; }
};

TEST_F(RdmSdkStartTest, OpensWithTheServersConfigurationCachesItAndReports) {
    SdkLaunch launch(data.Path());
    launch.web->answer = ServerAnswering(Encrypted(kOpenConfig));
    launch.MakeSdk();
    EXPECT_EQ(RdmApi::GetRdmStatus(), RdmStatus::NOT_INIT);
    Init(launch);
    EXPECT_EQ(RdmApi::GetRdmStatus(), RdmStatus::INITING);
    launch.Frames(3);

    EXPECT_EQ(RdmApi::GetRdmStatus(), RdmStatus::RDM_OPEN);
    EXPECT_EQ(opened.successes, 1);
    EXPECT_TRUE(opened.failures.empty());
    const std::string request =
        R"({"gameId":"lotusgem","system":"android","packageName":"com.quorvin.lotusgem",)"
        R"("deviceId":"device-1","idfa":"idfa-1","channel":"organic","appVersion":"1.0.0"})";
    EXPECT_EQ(launch.Posted("/mulitConfigV2_1"), std::vector<std::string>{request});
    EXPECT_EQ(ReadFileText(Cache()), kOpenConfig) << "the cache holds the decrypted text";

    for (const char* line : {"rdm:init the sdk object!", "rdm:save config to file rdm_config.dat",
                             "rdm:add CurrencyPopManager PayPal"})
        EXPECT_TRUE(log.Contains(line)) << line;
    EXPECT_TRUE(
        log.Contains(std::string("rdm:read to send ") + kSdkTestBase + "/mulitConfigV2_1 " + request));
    ASSERT_EQ(launch.ads->loggedEvents.size(), 2u);
    EXPECT_EQ(launch.ads->loggedEvents[0], "rdm_open is_open=True open_times=1 rdm_sdk_version=rdmv2-v0.2.3");
    EXPECT_EQ(launch.ads->loggedEvents[1].rfind("rdm_status archieves={", 0), 0u)
        << launch.ads->loggedEvents[1];
    EXPECT_NE(launch.ads->loggedEvents[1].find(R"("RDM_open_times":"1")"), std::string::npos);

    const auto items = RdmApi::GetAllItems("PayPal");
    ASSERT_TRUE(items);
    ASSERT_EQ(items->size(), 2u);
    EXPECT_EQ(RdmApi::GetRdmItemByIndex("PayPal", 1)->name, "paypal_10");
    EXPECT_FALSE(RdmApi::GetRdmItemByIndex("PayPal", 2));
    EXPECT_FALSE(RdmApi::GetRdmItemByIndex("PayPal", -1));
    EXPECT_FALSE(RdmApi::GetAllItems("Amazon")) << "not configured";
}

// How a start ends for each server answer and cache: the status, the requests made, what the
// cache holds afterwards and the line that says why.
enum class ServerSays { Down, Opens, Refuses, NotAConfiguration, NotUnderOurKey };
enum class CacheHolds { Nothing, OpenConfig, Garbage };

struct StartCase {
    std::string name;
    ServerSays server;
    CacheHolds cache;
    RdmStatus status;
    int requests;
    std::string cacheAfter; // empty: no file
    std::string line;
};

class RdmSdkStartCaseTest : public RdmSdkStartTest, public testing::WithParamInterface<StartCase> {};

engine::WebReply ConfigReply(ServerSays says) {
    switch (says) {
    case ServerSays::Down:
        return {0, {}, "connection refused"};
    case ServerSays::Opens:
        return Encrypted(kOpenConfig);
    case ServerSays::Refuses:
        return Encrypted(kRefusingConfig);
    case ServerSays::NotAConfiguration:
        return Encrypted(R"({"isSuccess":"yes"})");
    case ServerSays::NotUnderOurKey:
        return {200, "bm90IG91cnM=", {}};
    }
    return {};
}

TEST_P(RdmSdkStartCaseTest, EndsAsItShould) {
    const StartCase& c = GetParam();
    if (c.cache == CacheHolds::OpenConfig) std::ofstream(Cache()) << kOpenConfig;
    if (c.cache == CacheHolds::Garbage) std::ofstream(Cache()) << "{\"isSuccess\":tru";
    SdkLaunch launch(data.Path());
    launch.web->answer = ServerAnswering(ConfigReply(c.server));
    launch.MakeSdk();
    Init(launch);
    launch.engine().RunFor(25);

    EXPECT_EQ(RdmApi::GetRdmStatus(), c.status);
    EXPECT_EQ(launch.Requests("/mulitConfigV2_1"), c.requests);
    if (c.cacheAfter.empty())
        EXPECT_FALSE(std::filesystem::exists(Cache()));
    else
        EXPECT_EQ(ReadFileText(Cache()), c.cacheAfter);
    EXPECT_TRUE(log.Contains("rdm:" + c.line)) << c.line;
    if (c.status == RdmStatus::RDM_OPEN) {
        EXPECT_EQ(opened.successes, 1);
        EXPECT_TRUE(opened.failures.empty());
    } else {
        EXPECT_EQ(opened.successes, 0);
        EXPECT_EQ(opened.failures, std::vector<std::string>{"did not pass the rule"});
    }
}

const std::string kGarbage = "{\"isSuccess\":tru";

INSTANTIATE_TEST_SUITE_P(
    Starts, RdmSdkStartCaseTest,
    testing::Values(StartCase{"DownWithoutCacheGivesUpAfterThreeTries", ServerSays::Down, CacheHolds::Nothing,
                              RdmStatus::RDM_CLOSE, 3, "", "load config fail with try all times"},
                    StartCase{"DownWithCacheOpensFromIt", ServerSays::Down, CacheHolds::OpenConfig,
                              RdmStatus::RDM_OPEN, 1, kOpenConfig, "load from file success"},
                    StartCase{"DownWithBrokenCacheTriesThreeTimes", ServerSays::Down, CacheHolds::Garbage,
                              RdmStatus::RDM_CLOSE, 3, kGarbage, "parse file error"},
                    StartCase{"RefusalIsCachedAndCloses", ServerSays::Refuses, CacheHolds::OpenConfig,
                              RdmStatus::RDM_CLOSE, 1, kRefusingConfig, "get config but isSuccess is false"},
                    StartCase{"OpensAndReplacesABrokenCache", ServerSays::Opens, CacheHolds::Garbage,
                              RdmStatus::RDM_OPEN, 1, kOpenConfig, "save config to file rdm_config.dat"},
                    StartCase{"AnswerThatIsNoConfigurationLeavesTheCacheAlone", ServerSays::NotAConfiguration,
                              CacheHolds::OpenConfig, RdmStatus::RDM_OPEN, 1, kOpenConfig,
                              "load from file success"},
                    StartCase{"AnswerThatIsNoConfigurationWritesNoCache", ServerSays::NotAConfiguration,
                              CacheHolds::Nothing, RdmStatus::RDM_CLOSE, 3, "", "load from file error"},
                    StartCase{"AnswerUnderAnotherKeyFallsBackOnTheCache", ServerSays::NotUnderOurKey,
                              CacheHolds::OpenConfig, RdmStatus::RDM_OPEN, 1, kOpenConfig,
                              "load http config error200 "}),
    testing_support::ByName{});

TEST_F(RdmSdkStartTest, TriesAgainTenSecondsApartAndSaysHowManyTriesAreLeft) {
    SdkLaunch launch(data.Path());
    launch.web->answer = ServerAnswering({0, {}, "timed out"});
    launch.MakeSdk();
    Init(launch);
    launch.Frames(2);
    EXPECT_EQ(launch.Requests("/mulitConfigV2_1"), 1);
    EXPECT_TRUE(log.Contains("rdm:load http config error0 timed out"));
    EXPECT_TRUE(log.Contains("rdm:wait 10 seconds and try again. try times 2"));
    launch.engine().RunFor(9.8);
    EXPECT_EQ(launch.Requests("/mulitConfigV2_1"), 1) << "not before ten seconds";
    launch.engine().RunFor(0.3);
    EXPECT_EQ(launch.Requests("/mulitConfigV2_1"), 2);
    EXPECT_EQ(RdmApi::GetRdmStatus(), RdmStatus::INITING);
    launch.engine().RunFor(10.2);
    EXPECT_EQ(launch.Requests("/mulitConfigV2_1"), 3);
    EXPECT_TRUE(log.Contains("rdm:wait 10 seconds and try again. try times 0"));
    EXPECT_EQ(RdmApi::GetRdmStatus(), RdmStatus::RDM_CLOSE);
    launch.engine().RunFor(30);
    EXPECT_EQ(launch.Requests("/mulitConfigV2_1"), 3) << "at most three requests a start";
    ASSERT_EQ(launch.ads->loggedEvents.size(), 0u) << "no configuration, no report";
}

TEST_F(RdmSdkStartTest, ASecondInitOnlyReplacesTheCallbacks) {
    SdkLaunch launch(data.Path());
    launch.web->answer = ServerAnswering(Encrypted(kOpenConfig));
    launch.MakeSdk();
    int firstPair = 0;
    RdmApi::Init(
        SdkTestInitInfo(), [&](const RdmConfig&) { ++firstPair; }, [&](const std::string&) { ++firstPair; });
    InitInfo other = SdkTestInitInfo();
    other.gameId = "another";
    Init(launch, other);
    launch.Frames(3);
    EXPECT_EQ(firstPair, 0);
    EXPECT_EQ(opened.successes, 1);
    ASSERT_EQ(launch.Posted("/mulitConfigV2_1").size(), 1u);
    EXPECT_NE(launch.Posted("/mulitConfigV2_1")[0].find(R"("gameId":"lotusgem")"), std::string::npos);
    EXPECT_EQ(RdmSdk::instance->initInfo.gameId, "lotusgem");
}

TEST_F(RdmSdkStartTest, OneObjectPerProcessThatOutlivesSceneLoads) {
    SdkLaunch launch(data.Path());
    launch.web->answer = ServerAnswering(Encrypted(kOpenConfig));
    RdmSdk& first = launch.MakeSdk();
    launch.MakeSdk("second");
    EXPECT_TRUE(log.Contains("rdm:object exists!"));
    launch.Frames(1);
    EXPECT_EQ(RdmSdk::instance.get(), &first);
    EXPECT_EQ(launch.engine().world().Find("second"), nullptr) << "the second object is destroyed";
    launch.engine().world().UnloadSceneObjects();
    ASSERT_TRUE(RdmSdk::instance);
    EXPECT_EQ(RdmSdk::instance.get(), &first);
    EXPECT_EQ(launch.engine().prefs().GetInt("RDM_open_times"), 1) << "the refused object counts no start";
    EXPECT_EQ(launch.Requests("/timestamp"), 1);
}

TEST_F(RdmSdkStartTest, EachStartIsCountedAndTheServerDateMakesAnActiveDay) {
    const std::int64_t dayOne = 1'700'000'000'123;
    {
        SdkLaunch launch(data.Path());
        launch.web->answer = ServerAnswering({0, {}, "down"}, ClockAnswer(dayOne));
        launch.MakeSdk();
        launch.Frames(3);
        EXPECT_EQ(launch.engine().prefs().GetInt("RDM_open_times"), 1);
        EXPECT_EQ(launch.engine().prefs().GetInt("RDM_active_day"), 1);
        EXPECT_EQ(launch.engine().prefs().GetString("RDM_last_date"),
                  RdmAchievementManager::LocalDateOf(1'700'000'000));
    }
    SdkLaunch again(data.Path());
    again.web->answer = ServerAnswering({0, {}, "down"}, ClockAnswer(dayOne + 86'400'000));
    again.MakeSdk();
    again.Frames(3);
    EXPECT_EQ(again.engine().prefs().GetInt("RDM_open_times"), 2) << "kept across launches";
    EXPECT_EQ(again.engine().prefs().GetInt("RDM_active_day"), 2);
}

TEST_F(RdmSdkStartTest, CashEventsAreDecidedOnceOpenAndATakenRewardIsKept) {
    double taken = 0;
    {
        SdkLaunch launch(data.Path());
        launch.web->answer = ServerAnswering(Encrypted(kOpenConfig));
        launch.MakeSdk();
        EXPECT_EQ(RdmApi::ShowCollectWithEvent("PayPal", "level_end").reason, "rdmsdk is not init");
        Init(launch);
        EXPECT_EQ(RdmApi::ShowCollectWithEvent("PayPal", "level_end").reason, "rdmsdk is not init");
        launch.Frames(3);

        const CanShowResult result = RdmApi::ShowCollectWithEvent("PayPal", "level_end");
        ASSERT_TRUE(result.canShow) << result.reason;
        EXPECT_EQ(result.currency, "PayPal");
        EXPECT_TRUE(result.isFloat);
        EXPECT_EQ(result.pickCondition, PickCondition::ad);
        EXPECT_EQ(result.coinRuleType, CoinRuleType::Rand);
        EXPECT_GE(result.value, 0.1);
        EXPECT_LT(result.value, 0.5);
        EXPECT_EQ(RdmApi::GetCash("PayPal"), 0) << "deciding credits nothing";
        EXPECT_EQ(RdmApi::ShowCollectWithEvent("PayPal", "no_such_event").reason,
                  "not found this event pop manager");
        EXPECT_EQ(RdmApi::ShowCollectWithEvent("Amazon", "level_end").reason,
                  "not find this currency Amazon");

        RdmApi::CollectCash(result);
        RdmApi::CollectCash(CanShowResult::Fail("block by rate 5 0"));
        taken = result.value;
        EXPECT_EQ(RdmApi::GetCash("PayPal"), taken);
        EXPECT_EQ(RdmSdk::instance->achievementManager->GetRandCash("PayPal"), taken);
    }
    SdkLaunch again(data.Path());
    again.MakeSdk();
    EXPECT_EQ(RdmApi::GetCash("PayPal"), taken) << "a taken reward is flushed at once";
}

TEST(RdmSettingsTest, TheShippedSettingsHaveAnAddressAndAUsableKey) {
    const RdmSettings shipped = RdmSettings::Load(TESSAL_RESOURCE_DIR);
    EXPECT_TRUE(shipped.baseAddress.starts_with("http"));
    EXPECT_TRUE(shipped.sharedKey);
}

TEST(RdmSettingsTest, AKeyOfTheWrongLengthIsRefusedWithoutBeingLogged) {
    testing_support::LogCapture log;
    const RdmSettings settings =
        RdmSettings::Read(R"(<RewardServer baseAddress="http://h" sharedKey="SECRET-SHORT"/>)", "test.xml");
    EXPECT_EQ(settings.baseAddress, "http://h");
    EXPECT_FALSE(settings.sharedKey);
    EXPECT_TRUE(log.Contains("test.xml: the shared key is unusable"));
    EXPECT_FALSE(log.Contains("SECRET-SHORT"));
    EXPECT_FALSE(RdmSettings::Read("<Other/>", "test.xml").sharedKey);
}

} // namespace

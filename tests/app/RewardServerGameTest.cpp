// The game as a player starts it, with each choice of reward server: its own embedded reference
// server (the default), none at all, and one at an address (a reference server in this test).
// Each run is a process of the game binary on a fresh data folder.
#include "GameAppTestKit.h"
#include "RewardServer.h"
#include "engine/prefs/PrefStores.h"
#include "rdm/RdmConfig.h"
#include "rdm/RdmSettings.h"
#include "support/Process.h"
#include "support/TempDir.h"

#include <fstream>
#include <gtest/gtest.h>
#include <regex>

namespace {

using game_app_testing::HeadlessGameArgs;
using game_app_testing::NoDevices;

// Frames run as fast as they are made, while a loopback answer takes real time: the runs that wait
// for the server are long enough for a loaded machine to answer (1500 frames are 25 s of game time
// and well under a second of wall time here).
class RewardServerGame : public ::testing::Test {
protected:
    testing_support::TempDir data{"reward-game"};

    testing_support::ChildResult Play(int frames, std::vector<std::string> extra) {
        std::vector<std::string> args{"--frames",           std::to_string(frames), "--data-dir",
                                      data.Path().string(), "--log-level",          "debug"};
        args.insert(args.end(), extra.begin(), extra.end());
        return testing_support::RunProgram(HeadlessGameArgs(args), NoDevices(), std::chrono::seconds(120));
    }

    std::filesystem::path Cache() const { return data.Path() / "rdm_config.dat"; }
    std::string CacheText() const {
        std::ifstream in(Cache(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    std::string AllKeys() const {
        auto stores = engine::OpenPrefStores(data.Path());
        return stores.plain->GetString("RDM_all_keys");
    }
};

bool Says(const testing_support::ChildResult& run, const std::string& text) {
    return run.output.find(text) != std::string::npos;
}

TEST_F(RewardServerGame, AFreshStartOpensCashOutThroughTheEmbeddedServer) {
    const auto run = Play(1500, {});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(
        std::regex_search(run.output, std::regex("reward server at http://127\\.0\\.0\\.1:[1-9][0-9]*\n")))
        << run.output;
    EXPECT_TRUE(Says(run, "init the rmd success")) << run.output;
    EXPECT_TRUE(Says(run, "RdmStatus = RDM_OPEN")) << run.output;
    // The cache holds the configuration as the client read it, and the ledger is registered.
    const auto config = RdmNS::RdmConfig::Parse(CacheText());
    ASSERT_TRUE(config) << CacheText();
    EXPECT_TRUE(config->isSuccess);
    EXPECT_TRUE(config->Find("PayPal") && config->Find("Amazon"));
    EXPECT_NE(AllKeys().find("RDM_open_times#1,"), std::string::npos) << AllKeys();
    EXPECT_TRUE(std::filesystem::exists(data.Path() / "reward-server.sqlite"));
}

TEST_F(RewardServerGame, WithNoServerCashOutClosesAfterThreeTriesAndTheGamePlaysOn) {
    // The three tries take 20 s of game time.
    const auto start = std::chrono::steady_clock::now();
    const auto run = Play(1500, {"--reward-server", "off", "--autoplay"});
    const auto took = std::chrono::steady_clock::now() - start;
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(Says(run, "reward server off")) << run.output;
    for (const char* line :
         {"rdm:no network", "rdm:load from file error", "try again. try times 2", "try again. try times 1",
          "try again. try times 0", "load config fail with try all times",
          "init the rmd fail: did not pass the rule", "RdmStatus = RDM_CLOSE"})
        EXPECT_TRUE(Says(run, line)) << line << "\n" << run.output;
    EXPECT_TRUE(std::regex_search(run.output, std::regex("autoplay: moves [1-9]"))) << run.output;
    EXPECT_FALSE(std::filesystem::exists(Cache()));
    // Fixed steps: the 20 s of retries pass in far less wall time.
    EXPECT_LT(took, std::chrono::seconds(20));
}

TEST_F(RewardServerGame, TheCacheOfAnEarlierRunOpensCashOutWhenNoServerAnswers) {
    ASSERT_EQ(Play(1500, {}).exitCode, 0);
    ASSERT_TRUE(std::filesystem::exists(Cache()));
    const std::string cached = CacheText();
    const auto run = Play(1500, {"--reward-server", "off"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(Says(run, "rdm:load from file success")) << run.output;
    EXPECT_TRUE(Says(run, "RdmStatus = RDM_OPEN")) << run.output;
    EXPECT_EQ(CacheText(), cached);
    EXPECT_NE(AllKeys().find("RDM_open_times#1,"), std::string::npos);
}

TEST_F(RewardServerGame, AServerAtAnAddressIsAskedUnderTheSharedKeyOfTheSettings) {
    // A reference server of this test, closed to cash-out, keyed from the game's own settings.
    const auto settings = RdmNS::RdmSettings::Load(TESSAL_RESOURCE_DIR);
    ASSERT_TRUE(settings.sharedKey);
    rewardserver::Scenario closed;
    closed.cashOut = false;
    rewardserver::RewardServer server({*settings.sharedKey, closed, ":memory:", {}});
    ASSERT_TRUE(server.Start(0));
    const auto run = Play(1500, {"--reward-server", server.BaseUrl() + "/"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(Says(run, "reward server at " + server.BaseUrl() + "\n")) << run.output;
    EXPECT_TRUE(Says(run, "init the rmd fail: did not pass the rule")) << run.output;
    EXPECT_TRUE(Says(run, "RdmStatus = RDM_CLOSE")) << run.output;
    EXPECT_EQ(server.Requests(rewardserver::Route::Config), 1);
    EXPECT_EQ(server.Requests(rewardserver::Route::Clock), 2)
        << "the SDK's own read and the server-time read";
    // A refusal parsed, so it is cached; nothing of an embedded server is made.
    EXPECT_EQ(CacheText(), R"({"isSuccess":false})");
    EXPECT_FALSE(std::filesystem::exists(data.Path() / "reward-server.sqlite"));
}

} // namespace

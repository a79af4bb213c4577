// The game binary killed (SIGKILL) at a named point right after a purchase or a reward, then
// started again: nothing paid for or given is lost, and nothing is given twice. And the scripted
// run of the free pack through a house advert, read back from the stores and the analytics file.

#include "GameAppTestKit.h"

#include "meta/CoinHelper.h"
#include "platform/AnalyticsService.h"
#include "platform/DesktopStore.h"
#include "support/JsonLines.h"
#include "support/ParamName.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

using namespace game_app_testing;

struct CrashCase {
    const char* name;
    const char* script;
    const char* killAt;
    int64_t coinsOnDiskAtDeath; // what the killed run left
    size_t pendingAtDeath;      // store orders paid but not yet credited
    int64_t coinsAfterRestart;
};

void PrintTo(const CrashCase& c, std::ostream* os) {
    *os << c.name;
}

struct Stored {
    int64_t coins;
    size_t pending;
};

Stored ReadStores(const std::filesystem::path& dir) {
    auto stores = engine::OpenPrefStores(dir, engine::PrefAccess::ReadOnly);
    DesktopStore store(*stores.secure, StoreMode::CompleteAtOnce);
    return {stores.secure->GetLong(Quorvin::CoinHelper::KEY_COINS, 0), store.PendingOrders().size()};
}

class ShopCrash : public ::testing::TestWithParam<CrashCase> {};

TEST_P(ShopCrash, TheKilledGameKeepsWhatWasPaidOrGivenAndCreditsItOnce) {
    const CrashCase& c = GetParam();
    testing_support::TempDir data{"shop-crash"};
    const std::string dir = data.Path().string();
    if (!RunUntilKilled(
            {"--frames", "1500", "--data-dir", dir, "--dev-script", c.script, "--dev-kill-at", c.killAt}))
        return;
    const Stored atDeath = ReadStores(data.Path());
    EXPECT_EQ(atDeath.coins, c.coinsOnDiskAtDeath);
    EXPECT_EQ(atDeath.pending, c.pendingAtDeath);

    // Started again twice, playing nothing: the second start must not credit anything again.
    StartAgainTwice(dir, 400, [&](const testing_support::ChildResult&) {
        const Stored after = ReadStores(data.Path());
        EXPECT_EQ(after.coins, c.coinsAfterRestart);
        EXPECT_EQ(after.pending, 0u);
    });
}

const CrashCase kCrashes[] = {
    {"KilledRightAfterAPurchaseWasCredited", "shop,buy:lotusgem.500k", "purchase-credited", 500000, 0,
     500000},
    {"KilledBetweenPaymentAndCredit", "shop,buy:lotusgem.2m5", "purchase-paid", 0, 1, 2750000},
    {"KilledRightAfterACoinReward", "coin-reward:777", "reward-credited", 777, 0, 777},
    {"KilledRightAfterTheFreePacksVideoPaid", "shop,free", "reward-credited", 50, 0, 50},
};

INSTANTIATE_TEST_SUITE_P(Kill9, ShopCrash, ::testing::ValuesIn(kCrashes), testing_support::ByName{});

// The run a player makes: open the shop, take the free pack, watch the house advert to its end.
TEST(ScriptedShop, TheFreePackThroughAHouseAdvertPaysFiftyAndIsCountedOnce) {
    testing_support::TempDir data{"scripted-shop"};
    const auto run =
        testing_support::RunProgram(HeadlessGameArgs({"--frames", "1500", "--data-dir", data.Path().string(),
                                                      "--dev-script", "shop,free"}),
                                    NoDevices());
    ASSERT_TRUE(run.exited) << run.output;
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(ReadStores(data.Path()).coins, 50) << run.output;
    std::map<std::string, int> counts;
    for (const auto& line : testing_support::ReadJsonLines(data.Path() / AnalyticsService::kFileName))
        if (line.contains("name")) ++counts[line["name"].get<std::string>()];
    EXPECT_EQ(counts, (std::map<std::string, int>{
                          {"request_watch_rewarded_ad", 1},
                          {"show_ad", 1},
                          {"watch_rewarded_ad_success", 1},
                      }));
    for (const auto& line : testing_support::ReadJsonLines(data.Path() / AnalyticsService::kFileName)) {
        const std::string name = line.value("name", "");
        if (name.ends_with("rewarded_ad") || name.ends_with("rewarded_ad_success")) {
            EXPECT_EQ(line["params"].value("item_id", ""), "coin_free") << line.dump();
        }
    }
}

} // namespace

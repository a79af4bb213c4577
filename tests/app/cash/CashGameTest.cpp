// The game binary played by its bot on a fresh data folder with the embedded reward server: the
// cash events of play pay into the balances; and the game killed right after a card's credit
// keeps that credit, once, at the next starts.

#include "../GameAppTestKit.h"

#include "cashout/CashLedger.h"
#include "engine/prefs/PrefStores.h"
#include "platform/AnalyticsService.h"
#include "rdm/RdmBase.h"
#include "support/JsonLines.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace game_app_testing;

struct Balances {
    double payPal = 0;
    double amazon = 0;
    int64_t journalPayPal = 0; // cents
    int64_t journalAmazon = 0;
};

// The SDK's balances as stored (decimal text in the plain store) and the journal's sums.
Balances ReadBalances(const std::filesystem::path& dir) {
    auto stores = engine::OpenPrefStores(dir, engine::PrefAccess::ReadOnly);
    auto read = [&](const char* key) {
        return RdmNS::RdmBase::ParseDouble(stores.plain->GetString(key, "0")).value_or(-1);
    };
    return {read("RDM_cash_amount_PayPal"), read("RDM_cash_amount_Amazon"),
            Quorvin::CashLedger::journalCents(*stores.secure, "PayPal"),
            Quorvin::CashLedger::journalCents(*stores.secure, "Amazon")};
}

void ExpectJournalAgrees(const Balances& b) {
    EXPECT_EQ(Quorvin::CashLedger::centsDown(b.payPal), b.journalPayPal);
    EXPECT_EQ(Quorvin::CashLedger::centsDown(b.amazon), b.journalAmazon);
}

TEST(CashGame, TheBotsPlayPaysCashEvents) {
    testing_support::TempDir data{"cash-autoplay"};
    const auto run = testing_support::RunProgram(HeadlessGameArgs({"--autoplay", "--frames", "7200", "--seed",
                                                                   "5", "--data-dir", data.Path().string()}),
                                                 NoDevices());
    ASSERT_TRUE(run.exited) << run.output;
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const Balances paid = ReadBalances(data.Path());
    EXPECT_GT(paid.payPal + paid.amazon, 0) << run.output;
    ExpectJournalAgrees(paid);
    // Cards that ask for a video were taken through the house advert.
    int cardVideos = 0;
    for (const auto& line : testing_support::ReadJsonLines(data.Path() / AnalyticsService::kFileName))
        if (line.value("name", "") == "watch_rewarded_ad_success" && line.contains("params") &&
            line["params"].value("item_id", "") == "card_reward")
            ++cardVideos;
    EXPECT_GT(cardVideos, 0);
    // The level's own events: the free ones, special chips and big moves.
    for (const char* event :
         {"eventName = FreePP", "eventName = FreeAM", "eventName = Effect", "eventName = Card"})
        EXPECT_NE(run.output.find(event), std::string::npos) << event;
}

TEST(CashGame, KilledRightAfterACardsCreditTheCreditIsKeptOnce) {
    testing_support::TempDir data{"cash-kill"};
    const std::string dir = data.Path().string();
    if (!RunUntilKilled({"--autoplay", "--frames", "7200", "--seed", "5", "--data-dir", dir, "--dev-kill-at",
                         "card-credited"}))
        return;
    const Balances atDeath = ReadBalances(data.Path());
    EXPECT_GT(atDeath.payPal + atDeath.amazon, 0) << "the credit reached the disk before the kill";
    ExpectJournalAgrees(atDeath);
    StartAgainTwice(dir, 400, [&](const testing_support::ChildResult& again) {
        const Balances after = ReadBalances(data.Path());
        EXPECT_EQ(after.payPal, atDeath.payPal);
        EXPECT_EQ(after.amazon, atDeath.amazon);
        ExpectJournalAgrees(after);
        EXPECT_EQ(again.output.find("does not agree with the journal"), std::string::npos) << again.output;
    });
}

} // namespace

// The scripted cash-out run of the game binary, through the cash-out screens, with the embedded
// reward server, house adverts that complete and the developer clock: an item order from Redeem to
// Congrats and a 24-hour cash-out to its end, each state change printed; the stores, the journal and the
// server's order book agree with what was printed, and the server's clock moved with the device's.

#include "../GameAppTestKit.h"

#include "OrderBook.h"
#include "cashout/CashLedger.h"
#include "cashout/CashOutHelper.h"
#include "engine/prefs/PrefStores.h"
#include "rdm/RdmBase.h"
#include "support/TempDir.h"

#include <chrono>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using namespace game_app_testing;
using namespace Quorvin;

int64_t NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

TEST(CashOutRunGame, TakesAnItemToCongratsAndA24HourCashOutToItsEndPrintingEachChange) {
    testing_support::TempDir data{"cashout-run"};
    const int64_t startMs = NowMs();
    const auto run =
        testing_support::RunProgram(HeadlessGameArgs({"--dev-cashout-run", "--dev-clock", "48", "--frames",
                                                      "60000", "--data-dir", data.Path().string()}),
                                    NoDevices());
    ASSERT_TRUE(run.exited) << run.output;
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // The changes in the order they came.
    const std::vector<std::string> changes = {
        "PayPal item 0: Redeem -> Delivery",
        "PayPal item 0: Delivery -> PreOrder",
        "PayPal item 0: PreOrder -> Login",
        "PayPal item 0: login day 1/5",
        // Closing the PayPal list after the request introduces the Amazon cash-out.
        "Amazon 24-hour cash-out: NotStarted -> Redeem",
        "its tutorial was shown and ended",
        "PayPal item 0: login day 5/5",
        "PayPal item 0: Login -> Congrats",
        "PayPal 24-hour cash-out: NotStarted -> Redeem",
        "PayPal 24-hour cash-out: Redeem -> Pending",
        "PayPal 24-hour cash-out: Pending -> Processing",
        "PayPal 24-hour cash-out: Processing -> Successful",
        // Sixteen days later the list shows neither any more.
        "PayPal item 0: Congrats -> Disappeared",
        "PayPal 24-hour cash-out: Successful -> Disappeared",
        "done after",
    };
    size_t at = 0;
    for (const std::string& change : changes) {
        const size_t found = run.output.find("cash-out run: " + change, at);
        ASSERT_NE(found, std::string::npos) << "missing, or out of order: " << change << "\n" << run.output;
        at = found;
    }
    EXPECT_EQ(run.output.find("cash-out run: stopped"), std::string::npos) << run.output;

    auto stores = engine::OpenPrefStores(data.Path(), engine::PrefAccess::ReadOnly);
    EXPECT_EQ(CashOutHelper::getRdmItemStatus(*stores.secure, Currency::PayPal, 0),
              RdmItemStatus::Disappeared);
    EXPECT_EQ(CashOutHelper::getRdm24hStatus(*stores.secure, Currency::Amazon), Rdm24hStatus::Redeem);
    EXPECT_EQ(stores.plain->GetInt("tut_open_24h_am", 0), 1);
    EXPECT_EQ(CashOutHelper::getRdm24hStatus(*stores.secure, Currency::PayPal), Rdm24hStatus::Disappeared);
    EXPECT_EQ(CashOutHelper::getEmailFor24hRedeem(*stores.secure, Currency::PayPal),
              "developer@lotusgem.test");
    // Both orders were paid out of the balance, every cent journaled.
    const double balance =
        RdmNS::RdmBase::ParseDouble(stores.plain->GetString("RDM_cash_amount_PayPal", "0")).value_or(-1);
    EXPECT_DOUBLE_EQ(balance, 0);
    EXPECT_EQ(CashLedger::journalCents(*stores.secure, "PayPal"), 0);

    // The server took both, the second four login days later on its own clock, which ran two
    // days ahead from the start.
    const auto orders = rewardserver::OrderBook(data.Path() / "reward-server.sqlite").All();
    ASSERT_EQ(orders.size(), 2u);
    EXPECT_EQ(orders[0].state, "accepted");
    EXPECT_EQ(orders[0].itemValue, 10);
    EXPECT_EQ(orders[1].state, "accepted");
    EXPECT_EQ(orders[1].itemName, "AllAmount");
    const int64_t hourMs = 3600 * 1000;
    EXPECT_GE(orders[0].receivedMs, startMs + 48 * hourMs);
    EXPECT_LT(orders[0].receivedMs, NowMs() + 48 * hourMs);
    EXPECT_NEAR(double(orders[1].receivedMs - orders[0].receivedMs), double(4 * 24 * hourMs), 60000.0);
}

} // namespace

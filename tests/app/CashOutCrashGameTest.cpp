// The game binary, with its embedded reward server, killed (SIGKILL) at each named point of a cash
// credit and of an order's way to the server, then started again twice: the cash journal and the
// balance agree, the order's state agrees with the server's own order table, and nothing is paid
// or ordered twice.

#include "GameAppTestKit.h"
#include "OrderBook.h"

#include "cashout/CashLedger.h"
#include "cashout/CashOutHelper.h"
#include "cashout/CashOutOrders.h"
#include "engine/prefs/PrefStores.h"
#include "rdm/RdmAchievementManager.h"
#include "support/ParamName.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

using namespace game_app_testing;
using Quorvin::CashLedger;
using Quorvin::CashOutHelper;
using Quorvin::Currency;
using Quorvin::RdmItemStatus;

struct CashCrash {
    const char* name;
    const char* script;
    const char* killAt;
    // What the killed run left.
    int64_t balanceCentsAtDeath, journalCentsAtDeath;
    size_t serverOrdersAtDeath;
    // After the restarts.
    int64_t balanceCentsAfter;
    RdmItemStatus itemAfter;
    const char* serverStateAfter; // of its one order, or null for none
};
void PrintTo(const CashCrash& c, std::ostream* os) {
    *os << c.name;
}

struct CashStored {
    int64_t balanceCents, journalCents;
    RdmItemStatus item;
    bool marked;
    std::vector<rewardserver::OrderRecord> orders;
};

CashStored ReadCash(const std::filesystem::path& dir) {
    auto stores = engine::OpenPrefStores(dir, engine::PrefAccess::ReadOnly);
    CashStored s;
    s.balanceCents = CashLedger::centsDown(RdmNS::RdmAchievementManager(*stores.plain).GetCash("PayPal"));
    s.journalCents = CashLedger::journalCents(*stores.secure, "PayPal");
    s.item = CashOutHelper::getRdmItemStatus(*stores.secure, Currency::PayPal, 0);
    s.marked = Quorvin::CashOutOrders::isSubmittingItem(*stores.secure, Currency::PayPal, 0);
    if (std::filesystem::exists(dir / "reward-server.sqlite"))
        s.orders = rewardserver::OrderBook(dir / "reward-server.sqlite").All();
    return s;
}

class CashOutCrash : public ::testing::TestWithParam<CashCrash> {};

TEST_P(CashOutCrash, TheKilledGameKeepsJournalBalanceAndOrderInAgreementAndPaysOnce) {
    const CashCrash& c = GetParam();
    testing_support::TempDir data{"cash-crash"};
    const std::string dir = data.Path().string();
    if (!RunUntilKilled(
            {"--frames", "6000", "--data-dir", dir, "--dev-script", c.script, "--dev-kill-at", c.killAt},
            std::chrono::seconds(120)))
        return;
    const CashStored atDeath = ReadCash(data.Path());
    EXPECT_EQ(atDeath.balanceCents, c.balanceCentsAtDeath);
    EXPECT_EQ(atDeath.journalCents, c.journalCentsAtDeath);
    EXPECT_EQ(atDeath.orders.size(), c.serverOrdersAtDeath);

    // Started twice, playing nothing: the first start repairs, the second finds nothing to do.
    StartAgainTwice(
        dir, 1500,
        [&](const testing_support::ChildResult& again) {
            EXPECT_EQ(again.output.find("does not agree with the journal"), std::string::npos)
                << again.output;
            const CashStored after = ReadCash(data.Path());
            EXPECT_EQ(after.balanceCents, c.balanceCentsAfter);
            EXPECT_EQ(after.journalCents, after.balanceCents) << "the journal agrees with the balance";
            EXPECT_EQ(after.item, c.itemAfter);
            EXPECT_FALSE(after.marked);
            if (!c.serverStateAfter) {
                EXPECT_TRUE(after.orders.empty());
                return;
            }
            ASSERT_EQ(after.orders.size(), 1u) << "ordered once";
            EXPECT_EQ(after.orders[0].state, c.serverStateAfter);
            EXPECT_EQ(after.item == RdmItemStatus::Delivery, after.orders[0].state == std::string("accepted"))
                << "the client's state follows the server's table";
        },
        std::chrono::seconds(120));
}

// PayPal item 0 of the shipped scenario is worth $10.
const CashCrash kCashCrashes[] = {
    {"KilledBetweenACreditsJournalAndItsBalance", "cash:1500", "cash-journaled", 0, 1500, 0, 1500,
     RdmItemStatus::Redeem, nullptr},
    {"KilledWithTheOrderMarkedBeforeItWasSent", "cash:1500,order:0", "order-marked", 1500, 1500, 0, 1500,
     RdmItemStatus::Redeem, nullptr},
    {"KilledBetweenTheDebitsJournalAndItsBalance", "cash:1500,order:0", "order-debit-journaled", 1500, 500, 1,
     500, RdmItemStatus::Delivery, "accepted"},
    {"KilledAfterTheDebitBeforeTheOrderMovedOn", "cash:1500,order:0", "order-accepted", 500, 500, 1, 500,
     RdmItemStatus::Delivery, "accepted"},
};

INSTANTIATE_TEST_SUITE_P(Points, CashOutCrash, ::testing::ValuesIn(kCashCrashes), testing_support::ByName());

} // namespace

// Cash-out orders as the screens send them, over libcurl against the reference reward server on
// loopback: accepted, refused, timed out and answered with garbage. The order moves on only for
// an answer that accepted it, a second tap sends nothing, and in the end the server's own order
// table, the order's state, the balance and the cash journal all agree.

#include "cashout/CashLedger.h"
#include "cashout/CashOutHelper.h"
#include "cashout/CashOutOrders.h"
#include "cashout/CashTestKit.h"
#include "rdm/RdmApi.h"
#include "rdm/RdmCallbackManager.h"
#include "rdm/RdmLoopbackFixture.h"
#include "support/LogCapture.h"
#include "support/ParamName.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

using namespace Quorvin;
using rewardserver::Fault;
using rewardserver::FaultKind;
using rewardserver::Route;

namespace {

using namespace std::chrono_literals;

// One row sets what the first submit meets (a fault, a delay or a refusal) and what must hold
// afterwards. The outcome describes the client's first answer, while serverState describes the
// end, so the two differ for an order that is settled by a resend. A null refuse leaves the
// server's scenario as it was set up.
struct OrdersLoopbackCase {
    std::string name;
    FaultKind fault;
    std::chrono::milliseconds delay;
    const char* refuse;             // the server refuses every order with this
    CashOutOrders::Outcome outcome; // of the first answer
    // Whether the SDK keeps the order to send again: its acceptance then comes later.
    bool unsettled;
    const char* serverState; // the server's row at the end
};
// GoogleTest finds this overload by argument-dependent lookup and prints the case's name instead
// of the raw bytes of the struct.
void PrintTo(const OrdersLoopbackCase& c, std::ostream* os) {
    *os << c.name;
}

// The parameterised test and the plain TEST_F below share this fixture. The plain one has no
// parameter, so code put into the fixture for both must not call GetParam.
class CashOutOrdersLoopback : public testing::TestWithParam<OrdersLoopbackCase> {
protected:
    // The SDK open against the server, with the journal and the orders attached.
    void Open(rdm_testing::LoopbackLaunch& launch) {
        RdmNS::RdmSdk& sdk = launch.MakeSdk();
        CashLedger::attach(*sdk.achievementManager, launch.engine().securePrefs(), launch.engine().prefs());
        CashOutOrders::attach(sdk, launch.engine().securePrefs());
        RdmNS::RdmApi::Init(rdm_testing::SdkTestInitInfo(), {}, {});
        // The wait ends as soon as the status leaves INITING, whatever it turns into. The
        // assertion after it is what tells an open SDK from one that failed to open.
        launch.RunUntil([] { return RdmNS::RdmApi::GetRdmStatus() != RdmNS::RdmStatus::INITING; }, 30);
        ASSERT_EQ(RdmNS::RdmApi::GetRdmStatus(), RdmNS::RdmStatus::RDM_OPEN);
    }
    // The journal counts whole cents and the SDK holds a floating-point amount, so the balance is
    // converted to cents before the two are compared.
    void ExpectJournalAgrees(rdm_testing::LoopbackLaunch& launch) {
        EXPECT_EQ(CashLedger::journalCents(launch.engine().securePrefs(), "PayPal"),
                  CashLedger::centsDown(RdmNS::RdmApi::GetCash("PayPal")));
    }

    testing_support::TempDir data{"cash-out-orders"};
    testing_support::LogCapture log;
    // Local refusals and server answers land in the same list in the order they come, so an index
    // tells them apart: a refused second tap is recorded before the first order's own answer.
    std::vector<CashOutOrders::Answer> answers;
    // The callback keeps a pointer to the fixture. The launch that calls it is a local of the test
    // body, so it is gone before the fixture is destroyed.
    CashOutOrders::Done Record() {
        return [this](const CashOutOrders::Answer& a) { answers.push_back(a); };
    }
};

} // namespace

// The test follows one order through three stages: while it is on its way, after the first answer,
// and, for an unsettled order, after the SDK's resend. The item's state, the balance and the
// journal are checked after the first answer and again at the end, when the server's table must
// fit them.
TEST_P(CashOutOrdersLoopback, AnItemOrderMovesOnOnlyWhenAcceptedAndTheServerAgreesWithTheClient) {
    const OrdersLoopbackCase& c = GetParam();
    rewardserver::RewardServerSetup setup = rdm_testing::LoopbackServer();
    if (c.refuse) setup.scenario.refuseOrders = c.refuse;
    rewardserver::RewardServer server(std::move(setup));
    ASSERT_TRUE(server.Start(0));
    rdm_testing::LoopbackLaunch launch(data.Path(), server.BaseUrl());
    engine::PrefStore& secure = launch.engine().securePrefs();
    Open(launch);
    const auto open = RdmNS::RdmApi::GetAllItems("PayPal");
    ASSERT_TRUE(open && !open->empty());
    // The first item of the list is the one ordered, because the calls below order index 0.
    const RdmNS::RdmItem item = open->front();
    // The credit is one dollar more than the item costs. With a $5 item the balance is 6: an
    // accepted order leaves 1, and any other outcome leaves 6.
    ASSERT_TRUE(CashLedger::credit(cash_testing::CashPays(item.value + 1), "test_cash"));
    Fault fault;
    fault.kind = c.fault;
    fault.delay = c.delay;
    // The fault applies to one request, so the SDK's resend gets a normal answer and can be
    // accepted.
    fault.times = 1;
    // The body lacks its closing brace and has a word where a flag belongs, so it cannot be read
    // as an acceptance.
    if (fault.kind == FaultKind::Text) fault.text = "{\"isSuccess\": \"perhaps\"";
    server.SetFault(Route::Submit, fault);

    // A true result means that the order was sent, not that it was accepted. The answer comes
    // later through the callback, while the loop runs.
    ASSERT_TRUE(
        CashOutOrders::submitItem(secure, Currency::PayPal, 0, item, "me@example.org", "pp-me", Record()));
    EXPECT_TRUE(CashOutOrders::isSubmittingItem(secure, Currency::PayPal, 0));
    // The second tap while it is on its way sends nothing.
    EXPECT_FALSE(
        CashOutOrders::submitItem(secure, Currency::PayPal, 0, item, "me@example.org", "pp-me", Record()));
    // A refused tap calls back before submitItem returns. The single entry here is that refusal,
    // which also shows that the first order is still unanswered.
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].message, "its order is on its way");
    launch.RunUntil([&] { return answers.size() == 2; }, 100000);
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[1].outcome, c.outcome) << answers[1].message;
    EXPECT_FALSE(CashOutOrders::isSubmittingItem(secure, Currency::PayPal, 0))
        << "the marker goes with the answer";
    const bool accepted = c.outcome == CashOutOrders::Outcome::Accepted;
    EXPECT_EQ(CashOutHelper::getRdmItemStatus(secure, Currency::PayPal, 0),
              accepted ? RdmItemStatus::Delivery : RdmItemStatus::Redeem);
    EXPECT_EQ(RdmNS::RdmApi::GetCash("PayPal"), accepted ? 1 : item.value + 1);
    ExpectJournalAgrees(launch);

    // After its first answer an unsettled order looks unsent on the client, with the item back at
    // Redeem and the money in place, although the server may record it.
    if (c.unsettled) {
        // Asking again sends no new order: the SDK sends the first once more, and its acceptance
        // moves the item on.
        launch.RunUntil([&] { return !server.Orders().empty(); }, 100000);
        EXPECT_FALSE(CashOutOrders::submitItem(secure, Currency::PayPal, 0, item, "me@example.org", "pp-me",
                                               Record()));
        // Both conditions are needed: the empty key says that the SDK holds no order to send
        // again, and idleness says that no work is still running when the state and the request
        // count are read.
        launch.RunUntil(
            [&] { return launch.engine().prefs().GetString("RDM_unsettled_order").empty() && launch.Idle(); },
            100000);
        EXPECT_EQ(CashOutHelper::getRdmItemStatus(secure, Currency::PayPal, 0), RdmItemStatus::Delivery);
        EXPECT_EQ(RdmNS::RdmApi::GetCash("PayPal"), 1);
        // The first submit and one resend reach the server, yet the table below holds a single
        // row.
        EXPECT_EQ(server.Requests(Route::Submit), 2);
    }
    const auto orders = server.Orders();
    ASSERT_EQ(orders.size(), 1u) << "one order, whatever its answers";
    EXPECT_EQ(orders[0].state, c.serverState);
    EXPECT_EQ(orders[0].itemName, item.name);
    // The expectation now comes from the server's row instead of the first outcome. A timed-out
    // order was NotSent at first but ends as accepted, so the item must be at Delivery and the
    // balance at 1.
    const bool acceptedAtLast = std::string(c.serverState) == "accepted";
    EXPECT_EQ(CashOutHelper::getRdmItemStatus(secure, Currency::PayPal, 0),
              acceptedAtLast ? RdmItemStatus::Delivery : RdmItemStatus::Redeem);
    EXPECT_EQ(RdmNS::RdmApi::GetCash("PayPal"), acceptedAtLast ? 1 : item.value + 1);
    ExpectJournalAgrees(launch);
}

// The refusal and the garbled answer both leave the item at Redeem at first. The refusal is final,
// while garbage says nothing about the order's fate, so that order stays unsettled and is sent
// again.
INSTANTIATE_TEST_SUITE_P(
    Answers, CashOutOrdersLoopback,
    testing::Values(OrdersLoopbackCase{"Accepted", FaultKind::None, 0ms, nullptr,
                                       CashOutOrders::Outcome::Accepted, false, "accepted"},
                    OrdersLoopbackCase{"Refused", FaultKind::None, 0ms, "review is closed today",
                                       CashOutOrders::Outcome::Refused, false, "refused"},
                    // Past the client's 15 s: the server records it after the client gave up.
                    OrdersLoopbackCase{"TimedOut", FaultKind::None, 16'000ms, nullptr,
                                       CashOutOrders::Outcome::NotSent, true, "accepted"},
                    OrdersLoopbackCase{"AnsweredWithGarbage", FaultKind::Text, 0ms, nullptr,
                                       CashOutOrders::Outcome::NotSent, true, "accepted"}),
    testing_support::ByName());

TEST_F(CashOutOrdersLoopback, TheTwentyFourHourCashOutSendsTheWholeBalanceOnceAndOnlyFromRedeem) {
    rewardserver::RewardServer server(rdm_testing::LoopbackServer());
    ASSERT_TRUE(server.Start(0));
    rdm_testing::LoopbackLaunch launch(data.Path(), server.BaseUrl());
    engine::PrefStore& secure = launch.engine().securePrefs();
    Open(launch);
    // The state and the address are set by hand because submit24h refuses an order without either
    // of them. That leaves the empty balance as the reason for the first refusal.
    CashOutHelper::setRdm24hStatus(secure, Currency::PayPal, Rdm24hStatus::Redeem);
    CashOutHelper::setAccountEmailFor24hRedeem(secure, Currency::PayPal, "me@example.org");
    EXPECT_FALSE(CashOutOrders::submit24h(secure, Currency::PayPal, Record()));
    EXPECT_EQ(answers.back().message, "the balance is $0") << "no order for $0";
    ASSERT_TRUE(CashLedger::credit(cash_testing::CashPays(3.37), "test_cash"));

    ASSERT_TRUE(CashOutOrders::submit24h(secure, Currency::PayPal, Record()));
    EXPECT_FALSE(CashOutOrders::submit24h(secure, Currency::PayPal, Record())) << "the second tap";
    // The three answers are the refusal for $0, the refusal of the second tap and the server's
    // acceptance.
    launch.RunUntil([&] { return answers.size() == 3; }, 100000);
    ASSERT_EQ(answers.size(), 3u);
    EXPECT_EQ(answers.back().outcome, CashOutOrders::Outcome::Accepted) << answers.back().message;
    EXPECT_EQ(CashOutHelper::getRdm24hStatus(secure, Currency::PayPal), Rdm24hStatus::Pending);
    EXPECT_EQ(CashOutHelper::getAmountCashOut24h(secure, Currency::PayPal), 3.37);
    // The pending phase counts its videos from this stored baseline, so acceptance has to write it
    // together with the amount and the new state.
    EXPECT_EQ(CashOutHelper::getWatchedAdsOnStart24hPending(secure, Currency::PayPal), 0);
    EXPECT_EQ(RdmNS::RdmApi::GetCash("PayPal"), 0);
    ExpectJournalAgrees(launch);
    const auto orders = server.Orders();
    ASSERT_EQ(orders.size(), 1u);
    EXPECT_EQ(orders[0].state, "accepted");
    // This order has no catalogue item behind it: it goes out under a fixed name, with the balance
    // as its value and the stored address as both email and account.
    EXPECT_EQ(orders[0].itemName, "AllAmount");
    EXPECT_EQ(orders[0].itemValue, 3.37);
    EXPECT_EQ(orders[0].email, "me@example.org");
    EXPECT_EQ(orders[0].account, "me@example.org");
    EXPECT_FALSE(CashOutOrders::submit24h(secure, Currency::PayPal, Record())) << "Pending is no Redeem";
}

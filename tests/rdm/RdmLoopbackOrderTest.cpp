// Cash-out orders of the redemption client as the game runs it (RdmApi over
// the libcurl back end) against the reference reward server over real loopback
// HTTP, with the server's faults on the order route. Whatever goes wrong, an
// order's value leaves the balance once at most, and only for an order the
// server recorded as accepted.
#include "RdmLoopbackFixture.h"
#include "rdm/RdmApi.h"
#include "rdm/RdmCallbackManager.h"
#include "rdm/RdmSdk.h"
#include "support/LogCapture.h"
#include "support/ParamName.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

using RdmNS::RdmApi;
using RdmNS::RdmCallbackManager;
using rewardserver::Fault;
using rewardserver::FaultKind;
using rewardserver::Route;

namespace {

using namespace std::chrono_literals;

Fault OrderFault(FaultKind kind, std::chrono::milliseconds delay = 0ms) {
    Fault fault;
    fault.kind = kind;
    fault.delay = delay;
    fault.times = 1; // the next try finds the server well
    return fault;
}

Fault OrderStatus(int status) {
    Fault fault = OrderFault(FaultKind::Status);
    fault.status = status;
    return fault;
}

struct LoopbackOrderCase {
    const char* name;
    Fault fault;        // on the order route, for the first order only
    const char* refuse; // the server refuses every order with this, if set
    bool secondAtOnce;  // a second order is asked for while the first is on its way
    // The first order's end.
    long failCode;        // 0: accepted
    const char* failText; // part of the failure's message
    bool recorded;        // the server has a row for it by then
    bool unsettled;       // the client keeps it to be settled
    bool acceptedAtLast;  // its value has left the balance once everything settled
};

void PrintTo(const LoopbackOrderCase& c, std::ostream* os) {
    *os << c.name;
}

constexpr const char* kUnreadableBody = "the answer is not Base64 text under the shared key";

const LoopbackOrderCase kLoopbackOrderCases[] = {
    {"Accepted", {}, nullptr, false, 0, nullptr, true, false, true},
    {"RefusedWithAMessage",
     {},
     "review is closed today",
     false,
     RdmCallbackManager::kRefused,
     "review is not pass right now.review is closed today",
     true,
     false,
     false},
    {"DroppedAfterTheServerRecordedIt", OrderFault(FaultKind::Drop), nullptr, false, 0,
     "Transferred a partial file", true, true, true},
    {"TruncatedAnswer", OrderFault(FaultKind::Truncate), nullptr, false, 200, kUnreadableBody, true, true,
     true},
    {"NotBase64Answer", OrderFault(FaultKind::NotBase64), nullptr, false, 200, kUnreadableBody, true, true,
     true},
    {"WronglyKeyedAnswer", OrderFault(FaultKind::WrongKey), nullptr, false, 200, kUnreadableBody, true, true,
     true},
    {"Status500BeforeRecording", OrderStatus(500), nullptr, false, 500, "HTTP status 500", false, true, true},
    {"ASecondOrderWhileOneRuns", OrderFault(FaultKind::None, 300ms), nullptr, true, 0, nullptr, true, false,
     true},
};

class RdmLoopbackOrder : public ::testing::TestWithParam<LoopbackOrderCase> {
protected:
    testing_support::TempDir data{"rdm-orders"};
    testing_support::LogCapture log;
};

TEST_P(RdmLoopbackOrder, TakesTheValueOffOnceAndOnlyForAnAcceptedOrder) {
    const LoopbackOrderCase& c = GetParam();
    rewardserver::RewardServerSetup setup = rdm_testing::LoopbackServer();
    if (c.refuse) setup.scenario.refuseOrders = c.refuse;
    rewardserver::RewardServer server(std::move(setup));
    ASSERT_TRUE(server.Start(0));
    rdm_testing::LoopbackLaunch launch(data.Path(), server.BaseUrl());
    launch.MakeSdk();
    RdmApi::Init(rdm_testing::SdkTestInitInfo(), {}, {});
    launch.RunUntil([] { return RdmApi::GetRdmStatus() != RdmNS::RdmStatus::INITING; }, 30);
    ASSERT_EQ(RdmApi::GetRdmStatus(), RdmNS::RdmStatus::RDM_OPEN);
    const auto items = RdmApi::GetAllItems("PayPal");
    ASSERT_TRUE(items && !items->empty());
    const RdmNS::RdmItem item = items->front();
    const double start = 2 * item.value + 1;
    RdmNS::RdmSdk::instance->achievementManager->AddCashWithType(RdmNS::CoinRuleType::Fixed, "PayPal", start);
    server.SetFault(Route::Submit, c.fault);
    auto prefs = [&launch](const char* key) { return launch.engine().prefs().GetString(key); };

    rdm_testing::OrderReviews first;
    RdmApi::SendReviewByItem("me@example.org", "pp-me", item, first.Success(), first.Fail());
    if (c.secondAtOnce) {
        rdm_testing::OrderReviews second;
        RdmApi::SendReviewWithAllAmount("me@example.org", "pp-me", "PayPal", second.Success(), second.Fail());
        EXPECT_TRUE(second.accepted.empty());
        EXPECT_EQ(second.failed, (std::vector<std::pair<long, std::string>>{
                                     {RdmCallbackManager::kBusy, "an order is on its way already"}}));
    }
    launch.RunUntil([&] { return first.Ended(); }, 30);

    const double paid = start - item.value;
    if (!c.failText) {
        EXPECT_EQ(first.accepted, (std::vector<std::pair<std::string, int>>{{"rv1", 1'700'000'000}}));
        EXPECT_TRUE(first.failed.empty());
        EXPECT_EQ(RdmApi::GetCash("PayPal"), paid);
    } else {
        EXPECT_TRUE(first.accepted.empty());
        ASSERT_EQ(first.failed.size(), 1u);
        EXPECT_EQ(first.failed[0].first, c.failCode) << first.failed[0].second;
        EXPECT_NE(first.failed[0].second.find(c.failText), std::string::npos) << first.failed[0].second;
        EXPECT_EQ(RdmApi::GetCash("PayPal"), start)
            << "nothing leaves the balance without an accepted answer";
    }
    EXPECT_EQ(server.Orders().size(), c.recorded ? 1u : 0u);
    EXPECT_EQ(prefs("RDM_unsettled_order").empty(), !c.unsettled);

    if (c.unsettled) {
        // A new order waits for the old one, and sends the old one again to settle it.
        rdm_testing::OrderReviews refused;
        RdmApi::SendReviewByItem("me@example.org", "pp-me", item, refused.Success(), refused.Fail());
        EXPECT_TRUE(refused.accepted.empty());
        EXPECT_EQ(refused.failed,
                  (std::vector<std::pair<long, std::string>>{
                      {RdmCallbackManager::kUnsettled, "an earlier order is not settled yet"}}));
        launch.RunUntil([&] { return prefs("RDM_unsettled_order").empty() && launch.Idle(); }, 30);
        EXPECT_EQ(prefs("RDM_unsettled_order"), "");
        EXPECT_EQ(server.Requests(Route::Submit), 2);
    }
    // However the first answer went, the server holds the order once and the
    // ledger has paid for it once.
    launch.RunUntil([] { return false; }, 0.5);
    const auto orders = server.Orders();
    ASSERT_EQ(orders.size(), 1u);
    EXPECT_EQ(orders[0].itemName, item.name);
    EXPECT_EQ(orders[0].token.size(), 24u);
    EXPECT_EQ(orders[0].state, c.acceptedAtLast ? "accepted" : "refused");
    EXPECT_EQ(RdmApi::GetCash("PayPal"), c.acceptedAtLast ? paid : start);
    EXPECT_EQ(prefs("RDM_review_ids"), c.acceptedAtLast ? ",rv1" : "");

    // The next order is a new one: its own token, its own row.
    rdm_testing::OrderReviews next;
    RdmApi::SendReviewByItem("me@example.org", "pp-me", item, next.Success(), next.Fail());
    launch.RunUntil([&] { return next.Ended(); }, 30);
    ASSERT_EQ(server.Orders().size(), 2u);
    EXPECT_NE(server.Orders()[1].token, orders[0].token);
    if (c.acceptedAtLast) {
        EXPECT_EQ(next.accepted, (std::vector<std::pair<std::string, int>>{{"rv2", 1'700'000'000}}));
        EXPECT_EQ(RdmApi::GetCash("PayPal"), start - 2 * item.value);
        EXPECT_EQ(prefs("RDM_review_ids"), ",rv1,rv2");
    } else {
        EXPECT_EQ(next.failed.size(), 1u);
        EXPECT_EQ(RdmApi::GetCash("PayPal"), start);
    }
}

INSTANTIATE_TEST_SUITE_P(Faults, RdmLoopbackOrder, ::testing::ValuesIn(kLoopbackOrderCases),
                         testing_support::ByName{});

} // namespace

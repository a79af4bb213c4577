#include "rdm/RdmCallbackManager.h"

#include "RdmSdkFixture.h"
#include "support/LogCapture.h"
#include "support/ParamName.h"

#include <gtest/gtest.h>
#include <map>

using namespace rdm_testing;

namespace {

// A test of another file names a suite RdmStatus in the same batch.
using RdmNS::RdmApi;
using RdmNS::RdmCallbackManager;
using RdmNS::RdmItem;
using RdmNS::RdmStatus;

// The order route of a server that records each order once by its token, as a real one must:
// asked again for a token it holds, it answers with the order it recorded.
struct OrderDesk {
    std::map<std::string, std::string> recorded; // token -> review id
    int orders = 0;
    std::vector<RdmNS::JsonValue> bodies;
    // When set, the next order is still recorded but its answer is this instead.
    std::optional<engine::WebReply> loseNextAnswer;
    std::optional<std::string> refuseWith;

    engine::WebReply Answer(const engine::WebRequest& request) {
        const auto text = RdmNS::RdmBase::AesDecryptorBase64(request.body, SdkTestKey());
        const auto body = RdmNS::Json::Deserialize(text.value_or(""));
        if (!body) return {400, {}, {}};
        bodies.push_back(*body);
        if (refuseWith)
            return Encrypted(RdmNS::Json::Serialize({{"isSuccess", false}, {"msg", *refuseWith}}));
        const std::string token = (*body)["achievement"].value("RDM_order_token", "");
        auto [it, fresh] = recorded.try_emplace(token, "review-" + std::to_string(orders + 1));
        if (fresh) ++orders;
        if (loseNextAnswer) return *std::exchange(loseNextAnswer, std::nullopt);
        return Encrypted(RdmNS::Json::Serialize(
            {{"isSuccess", true}, {"data", {{"reviewId", it->second}, {"timestamp", 1'700'000'500}}}}));
    }
};

using Review = OrderReviews;

RdmItem PayPalItem(double value, std::string name = "paypal_5") {
    RdmItem item;
    item.currency = "PayPal";
    item.name = std::move(name);
    item.value = value;
    return item;
}

class RdmOrderTest : public testing::Test {
protected:
    testing_support::TempDir data;
    OrderDesk desk;

    // A launch whose SDK has opened with a PayPal balance of 7, 3 of it random.
    std::unique_ptr<SdkLaunch> OpenLaunch(bool credit = true) {
        auto launch = std::make_unique<SdkLaunch>(data.Path());
        launch->web->answer = [this](const engine::WebRequest& request) {
            if (request.url.ends_with("/submitV2_1")) return desk.Answer(request);
            return ServerAnswering(Encrypted(kOpenConfig))(request);
        };
        launch->MakeSdk();
        if (credit) {
            auto& ledger = *RdmNS::RdmSdk::instance->achievementManager;
            ledger.AddCashWithType(RdmNS::CoinRuleType::Fixed, "PayPal", 4);
            ledger.AddCashWithType(RdmNS::CoinRuleType::Rand, "PayPal", 3);
        }
        RdmApi::Init(SdkTestInitInfo(), {}, {});
        launch->Frames(3);
        EXPECT_EQ(RdmApi::GetRdmStatus(), RdmStatus::RDM_OPEN);
        return launch;
    }
    std::string Prefs(SdkLaunch& launch, const char* key) { return launch.engine().prefs().GetString(key); }
};

TEST_F(RdmOrderTest, AnAcceptedOrderTakesItsValueOffTheBalanceAndKeepsTheReviewId) {
    testing_support::LogCapture log;
    auto launch = OpenLaunch();
    Review review;
    RdmApi::SendReviewByItem("a@b.c", "pp-account", PayPalItem(5), review.Success(), review.Fail());
    launch->Frames(2);
    EXPECT_EQ(review.accepted, (std::vector<std::pair<std::string, int>>{{"review-1", 1'700'000'500}}));
    EXPECT_TRUE(review.failed.empty());
    EXPECT_EQ(RdmApi::GetCash("PayPal"), 2);
    EXPECT_EQ(RdmNS::RdmSdk::instance->achievementManager->GetRandCash("PayPal"), 0);
    EXPECT_EQ(Prefs(*launch, "RDM_review_ids"), ",review-1");
    EXPECT_EQ(Prefs(*launch, "RDM_unsettled_order"), "");

    ASSERT_EQ(desk.bodies.size(), 1u);
    const RdmNS::JsonValue& body = desk.bodies[0];
    std::vector<std::string> keys;
    for (auto& [key, value] : body.items())
        keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"gameId", "packageName", "system", "deviceId", "idfa",
                                              "cashInfo", "achievement"}));
    EXPECT_EQ(
        RdmNS::Json::Serialize(body["cashInfo"]),
        R"({"amount":7,"paypalAccount":"pp-account","email":"a@b.c","itemName":"paypal_5","itemValue":5,)"
        R"("itemCurrency":"PayPal"})");
    EXPECT_EQ(body["achievement"]["RDM_cash_amount_PayPal"], "7");
    EXPECT_EQ(body["achievement"]["RDM_rand_cash_amount_PayPal"], "3");
    EXPECT_EQ(body["achievement"]["RDM_order_token"].get<std::string>().size(), 24u);
    EXPECT_TRUE(log.Contains(std::string("rdm:") + kSdkTestBase + "/submitV2_1 : order of paypal_5"));
    EXPECT_FALSE(log.Contains("pp-account")) << "the account is never logged";
    EXPECT_FALSE(log.Contains("a@b.c"));
}

TEST_F(RdmOrderTest, TheWholeBalanceIsOneOrderAndEachOrderHasItsOwnToken) {
    auto launch = OpenLaunch();
    Review review;
    RdmApi::SendReviewWithAllAmount("a@b.c", "pp", "PayPal", review.Success(), review.Fail());
    launch->Frames(2);
    ASSERT_EQ(review.accepted.size(), 1u);
    EXPECT_EQ(desk.bodies[0]["cashInfo"]["itemName"], "AllAmount");
    EXPECT_EQ(desk.bodies[0]["cashInfo"]["itemValue"], 7.0);
    EXPECT_EQ(RdmApi::GetCash("PayPal"), 0);
    RdmApi::SendReviewWithAllAmount("a@b.c", "pp", "PayPal", review.Success(), review.Fail());
    launch->Frames(2);
    ASSERT_EQ(desk.bodies.size(), 2u);
    EXPECT_NE(desk.bodies[0]["achievement"]["RDM_order_token"],
              desk.bodies[1]["achievement"]["RDM_order_token"]);
    EXPECT_EQ(desk.orders, 2);
    EXPECT_EQ(Prefs(*launch, "RDM_review_ids"), ",review-1,review-2");
}

TEST_F(RdmOrderTest, ARefusalSaysWhyAndLeavesTheBalance) {
    auto launch = OpenLaunch();
    desk.refuseWith = "too soon";
    Review review;
    RdmApi::SendReviewByItem("a@b.c", "pp", PayPalItem(5), review.Success(), review.Fail());
    launch->Frames(2);
    EXPECT_EQ(review.failed,
              (std::vector<std::pair<long, std::string>>{{-1, "review is not pass right now.too soon"}}));
    EXPECT_EQ(RdmApi::GetCash("PayPal"), 7);
    desk.refuseWith.reset();
    RdmApi::SendReviewByItem("a@b.c", "pp", PayPalItem(5), review.Success(), review.Fail());
    launch->Frames(2);
    EXPECT_EQ(review.accepted.size(), 1u) << "a refused order blocks nothing";
}

TEST_F(RdmOrderTest, OnlyOneOrderAtATime) {
    auto launch = OpenLaunch();
    launch->web->hold = true;
    Review first, second;
    RdmApi::SendReviewByItem("a@b.c", "pp", PayPalItem(5), first.Success(), first.Fail());
    RdmApi::SendReviewWithAllAmount("a@b.c", "pp", "PayPal", second.Success(), second.Fail());
    EXPECT_EQ(second.failed, (std::vector<std::pair<long, std::string>>{
                                 {RdmCallbackManager::kBusy, "an order is on its way already"}}));
    EXPECT_EQ(launch->Requests("/submitV2_1"), 1);
    launch->web->hold = false;
    launch->Frames(2);
    EXPECT_EQ(first.accepted.size(), 1u);
    EXPECT_EQ(RdmApi::GetCash("PayPal"), 2);
}

TEST_F(RdmOrderTest, NothingAtAllUnlessTheSdkIsOpen) {
    SdkLaunch launch(data.Path());
    launch.web->answer = ServerAnswering(Encrypted(kRefusingConfig));
    launch.MakeSdk();
    Review review;
    const auto tryOrders = [&] {
        RdmApi::SendReviewByItem("a@b.c", "pp", PayPalItem(5), review.Success(), review.Fail());
        RdmApi::SendReviewWithAllAmount("a@b.c", "pp", "PayPal", review.Success(), review.Fail());
        launch.Frames(2);
    };
    tryOrders(); // not initialised
    RdmApi::Init(SdkTestInitInfo(), {}, {});
    tryOrders(); // initialising, then closed by the refusal
    EXPECT_EQ(RdmApi::GetRdmStatus(), RdmStatus::RDM_CLOSE);
    tryOrders();
    EXPECT_EQ(launch.Requests("/submitV2_1"), 0);
    EXPECT_TRUE(review.accepted.empty());
    EXPECT_TRUE(review.failed.empty());
}

// Answers the client cannot read, though the server recorded the order: the order stays unsettled
// (balance as it was, no new order), and the next readable answer to the same order settles it.
struct LostAnswerCase {
    std::string name;
    engine::WebReply reply;
    long code;
};

class RdmLostAnswerTest : public RdmOrderTest, public testing::WithParamInterface<LostAnswerCase> {};

TEST_P(RdmLostAnswerTest, TheOrderStaysUnsettledUntilTheSameOrderIsAnswered) {
    const LostAnswerCase& c = GetParam();
    auto launch = OpenLaunch();
    desk.loseNextAnswer = c.reply;
    Review review;
    RdmApi::SendReviewByItem("a@b.c", "pp", PayPalItem(5), review.Success(), review.Fail());
    launch->Frames(2);
    ASSERT_EQ(review.failed.size(), 1u);
    EXPECT_EQ(review.failed[0].first, c.code);
    EXPECT_EQ(RdmApi::GetCash("PayPal"), 7) << "not debited while unsettled";
    EXPECT_NE(Prefs(*launch, "RDM_unsettled_order"), "");
    EXPECT_EQ(desk.orders, 1);

    // A new order is refused, and the unsettled one is asked after.
    std::vector<std::string> settled;
    RdmNS::RdmSdk::instance->rdmCallbackManager->onSettled =
        [&](const RdmItem& item, const std::string& id, int) { settled.push_back(item.name + " " + id); };
    Review next;
    RdmApi::SendReviewWithAllAmount("a@b.c", "pp", "PayPal", next.Success(), next.Fail());
    EXPECT_EQ(next.failed, (std::vector<std::pair<long, std::string>>{
                               {RdmCallbackManager::kUnsettled, "an earlier order is not settled yet"}}));
    launch->Frames(2);
    ASSERT_EQ(desk.bodies.size(), 2u);
    EXPECT_EQ(desk.bodies[1], desk.bodies[0]) << "settling sends the very same order";
    EXPECT_EQ(desk.orders, 1) << "the server recorded it once";
    EXPECT_EQ(RdmApi::GetCash("PayPal"), 2);
    EXPECT_EQ(Prefs(*launch, "RDM_review_ids"), ",review-1");
    EXPECT_EQ(Prefs(*launch, "RDM_unsettled_order"), "");
    EXPECT_TRUE(next.accepted.empty());
    EXPECT_EQ(settled, std::vector<std::string>{"paypal_5 review-1"});
}

INSTANTIATE_TEST_SUITE_P(
    Answers, RdmLostAnswerTest,
    testing::Values(
        LostAnswerCase{"TimedOut", {0, {}, "timed out"}, 0},
        LostAnswerCase{"Dropped", {0, {}, "connection reset"}, 0},
        LostAnswerCase{"ServerError", {500, {}, {}}, 500},
        LostAnswerCase{"NotUnderOurKey", {200, "aGVsbG8=", {}}, 200},
        LostAnswerCase{"NotAnObject", Encrypted("[1,2]"), RdmCallbackManager::kUnreadable},
        LostAnswerCase{"NoIsSuccess", Encrypted(R"({"data":{}})"), RdmCallbackManager::kUnreadable},
        LostAnswerCase{"NoData", Encrypted(R"({"isSuccess":true})"), RdmCallbackManager::kUnreadable},
        LostAnswerCase{"ReviewIdNotText",
                       Encrypted(R"({"isSuccess":true,"data":{"reviewId":7,"timestamp":1}})"),
                       RdmCallbackManager::kUnreadable},
        LostAnswerCase{"TimestampNotANumber",
                       Encrypted(R"({"isSuccess":true,"data":{"reviewId":"r","timestamp":"1"}})"),
                       RdmCallbackManager::kUnreadable}),
    testing_support::ByName{});

TEST_F(RdmOrderTest, AnUnsettledOrderOutlivesARestartAndTheNextConfigurationSettlesItOnce) {
    {
        auto launch = OpenLaunch();
        desk.loseNextAnswer = engine::WebReply{0, {}, "timed out"};
        RdmApi::SendReviewByItem("a@b.c", "pp", PayPalItem(5), {}, {});
        launch->Frames(2);
        EXPECT_EQ(RdmApi::GetCash("PayPal"), 7);
    }
    {
        auto launch = OpenLaunch(false);
        EXPECT_EQ(launch->Requests("/submitV2_1"), 1) << "sent again as the SDK opened";
        EXPECT_EQ(RdmApi::GetCash("PayPal"), 2);
        EXPECT_EQ(Prefs(*launch, "RDM_review_ids"), ",review-1");
    }
    auto third = OpenLaunch(false);
    third->Frames(2);
    EXPECT_EQ(third->Requests("/submitV2_1"), 0) << "settled for good";
    EXPECT_EQ(RdmApi::GetCash("PayPal"), 2) << "never two payouts for one balance";
    EXPECT_EQ(desk.orders, 1);
}

TEST_F(RdmOrderTest, AnUnsettledOrderTheServerRefusesLeavesTheBalance) {
    auto launch = OpenLaunch();
    desk.loseNextAnswer = engine::WebReply{0, {}, "timed out"};
    RdmApi::SendReviewByItem("a@b.c", "pp", PayPalItem(5), {}, {});
    launch->Frames(2);
    desk.refuseWith = "no";
    RdmNS::RdmSdk::instance->rdmCallbackManager->SettleUnsettled();
    launch->Frames(2);
    EXPECT_EQ(RdmApi::GetCash("PayPal"), 7);
    EXPECT_EQ(Prefs(*launch, "RDM_unsettled_order"), "");
    EXPECT_FALSE(RdmNS::RdmSdk::instance->rdmCallbackManager->UnsettledCurrency());
}

} // namespace

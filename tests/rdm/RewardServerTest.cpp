/*
 * Drives a reward server over loopback HTTP, posting requests encrypted with a shared test key and
 * decrypting the answers, so that wire format, order book and injected faults are checked
 * together. A server is built from a scenario, an order store and a clock, and must be started
 * before it has a port. Its scenario and faults can be changed while it runs. Fixed clocks make
 * timestamps exact. Submitted orders become rows that remain even when their answer is lost, and
 * the last tests build on this to show that one token means one order.
 */
#include "RewardServer.h"
#include "rdm/Json.h"
#include "rdm/RdmBase.h"
#include "rdm/RdmConfig.h"
#include "support/ParamName.h"
#include "support/RewardServerKit.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <httplib.h>

using rewardserver::Fault;
using rewardserver::FaultKind;
using rewardserver::RewardServer;
using rewardserver::Route;
using testing_support::ShippedScenario;
using testing_support::TestRewardKey;
using testing_support::TestServerSetup;

namespace {

// The odd 123 milliseconds make the unit visible: the clock route returns all 13 digits, while
// order answers carry whole seconds, 1700000000.
constexpr std::int64_t kServerClockMs = 1'700'000'000'123;

// The time-outs turn a server that hangs into a failed result after five seconds instead of a test
// run that never ends.
httplib::Client LoopbackClient(int port) {
    httplib::Client client("127.0.0.1", port);
    client.set_connection_timeout(std::chrono::seconds(5));
    client.set_read_timeout(std::chrono::seconds(5));
    return client;
}

// The clock always returns the given value, so two servers can be told apart by their /timestamp
// answers. ":memory:" is SQLite's name for a database that lives only as long as its connection.
RewardServer ClockServer(std::int64_t ms) {
    return RewardServer(TestServerSetup(ShippedScenario(), ":memory:", [ms] { return ms; }));
}

// Builds a body the way the client does: JSON to text, then encrypted to Base64 under the key the
// test servers use.
std::string Sealed(const RdmNS::JsonValue& json) {
    return RdmNS::RdmBase::AesEncryptorBase64(RdmNS::Json::Serialize(json), TestRewardKey());
}

// A complete configuration request. Tests that need a broken one copy it and remove a field.
const RdmNS::JsonValue kConfigRequest = {
    {"gameId", "lotusgem"}, {"system", "android"},  {"packageName", "p"},   {"deviceId", "d1"},
    {"idfa", "i"},          {"channel", "organic"}, {"appVersion", "1.0.0"}};

// The item's value and the player's balance are separate arguments because the server compares
// them: the balance travels as cashInfo.amount, the price as cashInfo.itemValue. Achievement
// values travel as text, here "3".
RdmNS::JsonValue Order(const std::string& currency, const std::string& item, double value, double balance) {
    return {{"gameId", "lotusgem"},
            {"packageName", "p"},
            {"system", "android"},
            {"deviceId", "d1"},
            {"idfa", "i"},
            {"cashInfo",
             {{"amount", balance},
              {"paypalAccount", "me@example.org"},
              {"email", "me@example.org"},
              {"itemName", item},
              {"itemValue", value},
              {"itemCurrency", currency}}},
            {"achievement", {{"RDM_show_ad_number", "3"}}}};
}

// The answer's decrypted JSON, or none when the body does not decrypt or parse.
std::optional<RdmNS::JsonValue> Opened(const std::string& body) {
    const auto text = RdmNS::RdmBase::AesDecryptorBase64(body, TestRewardKey());
    return text ? RdmNS::Json::Deserialize(*text) : std::nullopt;
}

// The result is false when no HTTP answer arrived at all, so callers test it before they read a
// status or body.
httplib::Result PostTo(httplib::Client& client, Route route, const std::string& body) {
    return client.Post(rewardserver::PathOf(route), body, "text/plain");
}

TEST(RewardServerTest, AnswersTheClockInMillisecondsOnAPortItPicks) {
    RewardServer server = ClockServer(kServerClockMs);
    std::string problem;
    // Port 0 lets the system choose a free port, so tests do not collide with each other or with
    // other programs; the chosen one is read back through Port().
    ASSERT_TRUE(server.Start(0, &problem)) << problem;
    ASSERT_GT(server.Port(), 0);
    EXPECT_EQ(server.BaseUrl(), "http://127.0.0.1:" + std::to_string(server.Port()));
    auto client = LoopbackClient(server.Port());
    const auto reply = client.Get("/timestamp");
    ASSERT_TRUE(reply) << httplib::to_string(reply.error());
    EXPECT_EQ(reply->status, 200);
    EXPECT_EQ(reply->body, R"({"timestamp":1700000000123})");

    const auto unknown = client.Get("/mulitConfig");
    ASSERT_TRUE(unknown);
    EXPECT_EQ(unknown->status, 404);
    // The clock route answers GET only. The test asks just for something other than 200 and leaves
    // the exact status open.
    const auto posted = client.Post("/timestamp", "x", "text/plain");
    ASSERT_TRUE(posted);
    EXPECT_NE(posted->status, 200);
}

TEST(RewardServerTest, TwoServersRunSideBySideAndAStoppedOneRefusesConnections) {
    RewardServer first = ClockServer(1);
    RewardServer second = ClockServer(2);
    ASSERT_TRUE(first.Start(0));
    ASSERT_TRUE(second.Start(0));
    // Kept before the stop, because Port() returns 0 afterwards and the old number is needed to
    // show that nothing listens there.
    const int firstPort = first.Port();
    EXPECT_NE(firstPort, second.Port());
    EXPECT_EQ(LoopbackClient(second.Port()).Get("/timestamp")->body, R"({"timestamp":2})");

    first.Stop();
    first.Stop(); // a second stop is harmless
    EXPECT_EQ(first.Port(), 0);
    // The result itself is false here: the connection fails, so there is no status to look at.
    EXPECT_FALSE(LoopbackClient(firstPort).Get("/timestamp"));
    EXPECT_EQ(LoopbackClient(second.Port()).Get("/timestamp")->body, R"({"timestamp":2})");

    // A stopped server starts again.
    ASSERT_TRUE(first.Start(0));
    // The port is asked for again, since a restart with port 0 may land on another number.
    EXPECT_EQ(LoopbackClient(first.Port()).Get("/timestamp")->body, R"({"timestamp":1})");
}

TEST(RewardServerTest, RefusesAPortInUseAnAbsurdPortAndASecondStart) {
    RewardServer holder = ClockServer(1);
    ASSERT_TRUE(holder.Start(0));
    RewardServer late = ClockServer(1);
    std::string problem;
    // The port is held by a running server, so binding must fail and leave the late one without a
    // port, as the check for 0 below shows.
    EXPECT_FALSE(late.Start(holder.Port(), &problem));
    EXPECT_EQ(problem, "cannot listen on 127.0.0.1:" + std::to_string(holder.Port()));
    EXPECT_EQ(late.Port(), 0);
    // Port numbers end at 65535, so 70000 is turned down by its value, with a message that differs
    // from that of a busy port.
    EXPECT_FALSE(late.Start(70000, &problem));
    EXPECT_EQ(problem, "port 70000 is not a port number");
    EXPECT_FALSE(holder.Start(0, &problem));
    EXPECT_EQ(problem, "the reward server is running already");
}

TEST(RewardServerTest, StopsAtOnceRightAfterStarting) {
    // The stop can come before the serving thread has begun to listen: it must still end.
    for (int i = 0; i < 20; ++i) {
        // There is no explicit stop: each server goes out of scope straight after Start, so its
        // destructor has to end the serving thread, twenty times in a row.
        RewardServer server = ClockServer(1);
        ASSERT_TRUE(server.Start(0));
    }
}

TEST(RewardServerTest, TheShippedScenarioReadsAsTheClientsConfigurationWithBothCurrencies) {
    RewardServer server(TestServerSetup(ShippedScenario()));
    ASSERT_TRUE(server.Start(0));
    auto client = LoopbackClient(server.Port());
    const auto reply = PostTo(client, Route::Config, Sealed(kConfigRequest));
    ASSERT_TRUE(reply);
    ASSERT_EQ(reply->status, 200) << reply->body;
    const auto text = RdmNS::RdmBase::AesDecryptorBase64(reply->body, TestRewardKey());
    ASSERT_TRUE(text);
    // The answer goes through the client's own parser instead of a text comparison, so the test
    // fails if the two sides disagree on the format.
    const auto config = RdmNS::RdmConfig::Parse(*text);
    ASSERT_TRUE(config);
    EXPECT_TRUE(config->isSuccess);
    EXPECT_EQ(config->returnType, "pass");
    ASSERT_EQ(config->currencyMap.size(), 2u);
    const auto* paypal = config->Find("PayPal");
    ASSERT_TRUE(paypal);
    EXPECT_TRUE(paypal->isFloat);
    ASSERT_EQ(paypal->items.size(), 3u);
    EXPECT_EQ(paypal->items[0].name, "PayPal $10");
    EXPECT_EQ(paypal->items[0].value, 10);
    ASSERT_EQ(paypal->items[0].conditions.size(), 1u);
    EXPECT_EQ(paypal->items[0].conditions[0].name, "show_ad_number");
    EXPECT_EQ(paypal->items[0].conditions[0].value, 20);
    EXPECT_EQ(paypal->cashRule.name, "rand_cost_total");
    // Each bracket arrives as one text in the order minAmount, randMin, randMax: "50,0.1,0.5"
    // starts at an amount of 50 and ranges from 0.1 to 0.5.
    EXPECT_EQ(paypal->cashRule.rules, (std::vector<std::string>{"0,0.5,2", "50,0.1,0.5", "90,0.01,0.05"}));
    // Every event the game raises in PayPal has a rule, and each rule survived the client's checks.
    std::vector<std::string> events;
    for (const auto& rule : paypal->popRules)
        events.push_back(rule.eventName);
    EXPECT_EQ(events, (std::vector<std::string>{"FreePP", "EffectPP", "CardPP", "FlyPP", "GiftPP", "SignPP",
                                                "FixTaskPP", "ExchangePP"}));
    EXPECT_EQ(paypal->popRules[0].coinRuleName, "fixed_coin");
    // The amount of a pop rule is text, unlike an item's value, which is compared as a number
    // above.
    EXPECT_EQ(paypal->popRules[0].coinNum, "0.5");
    EXPECT_EQ(paypal->popRules[0].pickCondition, RdmNS::PickCondition::direct);
    EXPECT_EQ(config->Find("Amazon")->popRules.size(), 6u);

    // With cash-out off the answer still reads, as a refusal.
    auto closed = ShippedScenario();
    closed.cashOut = false;
    // The running server takes the new scenario for the next request; no restart is needed.
    server.SetScenario(closed);
    const auto refused = PostTo(client, Route::Config, Sealed(kConfigRequest));
    ASSERT_TRUE(refused);
    EXPECT_EQ(*RdmNS::RdmBase::AesDecryptorBase64(refused->body, TestRewardKey()), R"({"isSuccess":false})");
    // Both requests count, the one that was refused as well as the one that passed.
    EXPECT_EQ(server.Requests(Route::Config), 2);
}

TEST(RewardServerTest, ARequestItCannotReadIsAnswered400AndNothingIsRecorded) {
    RewardServer server(TestServerSetup(ShippedScenario()));
    ASSERT_TRUE(server.Start(0));
    auto client = LoopbackClient(server.Port());
    auto noDevice = kConfigRequest;
    // The copy is changed, not the shared constant, which other tests still need whole.
    noDevice.erase("deviceId");
    auto order = Order("PayPal", "PayPal $10", 10, 12);
    order["cashInfo"]["itemValue"] = "10"; // a number travels as a number in an order
    // The bodies fail at different stages: not Base64, encrypted under another key, JSON that is
    // no object, a missing field, a field of the wrong type, and a valid request sent to the wrong
    // route. All must end in 400.
    const struct {
        Route route;
        std::string body;
    } bad[] = {
        {Route::Config, "not base64 at all"},
        {Route::Config,
         RdmNS::RdmBase::AesEncryptorBase64(RdmNS::Json::Serialize(kConfigRequest),
                                            *RdmNS::RdmSharedKey::FromText("another-key-0000"))},
        {Route::Config, RdmNS::RdmBase::AesEncryptorBase64("[1,2]", TestRewardKey())},
        {Route::Config, Sealed(noDevice)},
        {Route::Submit, Sealed(order)},
        {Route::Submit, Sealed(kConfigRequest)},
    };
    for (const auto& request : bad) {
        const auto reply = PostTo(client, request.route, request.body);
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->status, 400) << request.body;
    }
    // Two of the bodies went to the submit route, so this shows that an unreadable order leaves no
    // row, unlike a refused one, which does.
    EXPECT_TRUE(server.Orders().empty());
}

// The value is what the order claims the item costs, and the balance is what it claims the player
// holds.
struct OrderCase {
    const char* name;
    const char* currency;
    const char* item;
    double value;
    double balance;
    const char* refusal; // empty: accepted
};

// GoogleTest finds this overload by the argument's type and prints the case name instead of the
// raw bytes of the struct.
void PrintTo(const OrderCase& c, std::ostream* os) {
    *os << c.name;
}

// An item must match an offer in both name and value, so a known name at value 1 is "no such item"
// although the balance of 8 would cover it. AllAmount takes its value from the order, here 3.25,
// but not zero. A balance equal to the value is enough; 49.99 against 50 is not.
const OrderCase kOrderCases[] = {
    {"AnItemTheBalanceCovers", "PayPal", "PayPal $10", 10, 12.5, ""},
    {"TheWholeBalance", "Amazon", "AllAmount", 3.25, 3.25, ""},
    {"ABalanceBelowTheItem", "PayPal", "PayPal $50", 50, 49.99, "the balance is below the item's value"},
    {"AnItemNotOffered", "PayPal", "PayPal $7", 7, 8, "no such item: PayPal $7"},
    {"AnOfferedNameAtAnotherValue", "PayPal", "PayPal $10", 1, 8, "no such item: PayPal $10"},
    {"ACurrencyNotOffered", "Bitcoin", "AllAmount", 1, 1, "no cash-out in Bitcoin"},
    {"NothingToPay", "PayPal", "AllAmount", 0, 0, "nothing to pay"},
};

class RewardServerOrders : public ::testing::TestWithParam<OrderCase> {};

// A refusal is still a normal answer with status 200 and still leaves a row, so both outcomes
// share these checks and differ only in state, reason and review id.
TEST_P(RewardServerOrders, AreAnsweredAndKeptWithTheirState) {
    const OrderCase& c = GetParam();
    RewardServer server(TestServerSetup(ShippedScenario(), ":memory:", [] { return kServerClockMs; }));
    ASSERT_TRUE(server.Start(0));
    auto client = LoopbackClient(server.Port());
    const auto reply = PostTo(client, Route::Submit, Sealed(Order(c.currency, c.item, c.value, c.balance)));
    ASSERT_TRUE(reply);
    ASSERT_EQ(reply->status, 200) << reply->body;
    const auto answer = Opened(reply->body);
    ASSERT_TRUE(answer);
    const bool accepted = std::string(c.refusal).empty();
    const auto orders = server.Orders();
    ASSERT_EQ(orders.size(), 1u);
    EXPECT_EQ(orders[0].currency, c.currency);
    EXPECT_EQ(orders[0].itemName, c.item);
    EXPECT_EQ(orders[0].itemValue, c.value);
    // The comparison is exact, so a balance such as 49.99 must come through the JSON text and the
    // order store as the very same double.
    EXPECT_EQ(orders[0].amount, c.balance);
    EXPECT_EQ(orders[0].account, "me@example.org");
    // The row keeps full milliseconds, although the answer to the client is cut to seconds.
    EXPECT_EQ(orders[0].receivedMs, kServerClockMs);
    if (accepted) {
        // A fresh book gives its first order the review id rv1, and 1700000000123 ms becomes
        // 1700000000 s by dropping the remainder.
        EXPECT_EQ(RdmNS::Json::Serialize(*answer),
                  R"({"isSuccess":true,"data":{"reviewId":"rv1","timestamp":1700000000}})");
        EXPECT_EQ(orders[0].state, "accepted");
        EXPECT_EQ(orders[0].reviewId, "rv1");
    } else {
        // The expected text goes through the same serializer, so key order and escaping cannot
        // cause a difference; only the content is compared.
        EXPECT_EQ(RdmNS::Json::Serialize(*answer),
                  RdmNS::Json::Serialize({{"isSuccess", false}, {"msg", c.refusal}}));
        EXPECT_EQ(orders[0].state, "refused");
        EXPECT_EQ(orders[0].reason, c.refusal);
        EXPECT_EQ(orders[0].reviewId, "");
    }
}

INSTANTIATE_TEST_SUITE_P(Submit, RewardServerOrders, ::testing::ValuesIn(kOrderCases),
                         testing_support::ByName{});

TEST(RewardServerTest, OrdersKeptInAFileOutliveTheServerAndARefusingScenarioRefusesAll) {
    testing_support::TempDir folder("rewardserver");
    const auto file = folder.Path() / "orders.sqlite";
    {
        // The inner scope ends this server and its hold on the file before the second server opens
        // it.
        RewardServer server(TestServerSetup(ShippedScenario(), file));
        ASSERT_TRUE(server.Start(0));
        auto client = LoopbackClient(server.Port());
        ASSERT_EQ(PostTo(client, Route::Submit, Sealed(Order("PayPal", "AllAmount", 2, 2)))->status, 200);
    }
    auto refusing = ShippedScenario();
    // The text does two jobs: being set, it refuses every new order, and it is also the message
    // the client receives.
    refusing.refuseOrders = "review is closed today";
    RewardServer server(TestServerSetup(refusing, file));
    ASSERT_TRUE(server.Start(0));
    auto client = LoopbackClient(server.Port());
    const auto reply = PostTo(client, Route::Submit, Sealed(Order("PayPal", "AllAmount", 2, 2)));
    ASSERT_TRUE(reply);
    EXPECT_EQ(RdmNS::Json::Serialize(*Opened(reply->body)),
              R"({"isSuccess":false,"msg":"review is closed today"})");
    const auto orders = server.Orders();
    ASSERT_EQ(orders.size(), 2u);
    EXPECT_EQ(orders[0].state, "accepted");
    EXPECT_EQ(orders[0].reviewId, "rv1");
    EXPECT_EQ(orders[1].state, "refused");
    // Numbering continues from the file instead of starting again at 1, and the refused order uses
    // up a number too.
    EXPECT_EQ(orders[1].id, 2);
}

// What a plain HTTP client sees of each fault.
enum class Seen { Status, Cut, Undecryptable, Decrypts, Raw };

// The way an answer is spoiled and what the client notices are kept apart, because several faults
// look the same from outside: truncated, not Base64 and wrong key all end as undecryptable.
struct FaultCase {
    const char* name;
    Route route;
    Fault fault;
    Seen seen;
    std::string expected; // the status, the decrypted text or the raw body, as text
    bool orderRecorded;   // on the submit route
};

// The defaults make Make(FaultKind::Status) a plain 500. The number of times is not set here; the
// test that uses the cases sets it to one.
Fault Make(FaultKind kind, int status = 500, std::string text = {}, std::size_t size = 0) {
    Fault fault;
    fault.kind = kind;
    fault.status = status;
    fault.text = std::move(text);
    fault.size = size;
    return fault;
}

void PrintTo(const FaultCase& c, std::ostream* os) {
    *os << c.name;
}

// On the submit route a status fault leaves no order behind, while a drop, a wrong key or a
// replaced text spoils only the answer to an order already recorded. A text fault is encrypted on
// the config and submit routes but sent raw by the clock. The truncated clock answer is the first
// 13 of its 27 characters, which is half, rounded down.
const FaultCase kFaultCases[] = {
    {"ConfigStatus503", Route::Config, Make(FaultKind::Status, 503), Seen::Status, "503", false},
    {"ConfigDropped", Route::Config, Make(FaultKind::Drop), Seen::Cut, "", false},
    {"ConfigTruncated", Route::Config, Make(FaultKind::Truncate), Seen::Undecryptable, "", false},
    {"ConfigNotBase64", Route::Config, Make(FaultKind::NotBase64), Seen::Undecryptable, "", false},
    {"ConfigWrongKey", Route::Config, Make(FaultKind::WrongKey), Seen::Undecryptable, "", false},
    {"ConfigNotAnObject", Route::Config, Make(FaultKind::Text, 0, "[true]"), Seen::Decrypts, "[true]", false},
    {"ConfigHuge", Route::Config, Make(FaultKind::Huge, 0, "", 3000000), Seen::Undecryptable, "", false},
    {"SubmitStatus500", Route::Submit, Make(FaultKind::Status), Seen::Status, "500", false},
    {"SubmitDroppedAfterRecording", Route::Submit, Make(FaultKind::Drop), Seen::Cut, "", true},
    {"SubmitWrongKeyAfterRecording", Route::Submit, Make(FaultKind::WrongKey), Seen::Undecryptable, "", true},
    {"SubmitWrongLeafTypes", Route::Submit,
     Make(FaultKind::Text, 0, R"({"isSuccess":true,"data":{"reviewId":7,"timestamp":"x"}})"), Seen::Decrypts,
     R"({"isSuccess":true,"data":{"reviewId":7,"timestamp":"x"}})", true},
    {"ClockStatus404", Route::Clock, Make(FaultKind::Status, 404), Seen::Status, "404", false},
    {"ClockDropped", Route::Clock, Make(FaultKind::Drop), Seen::Cut, "", false},
    {"ClockTruncated", Route::Clock, Make(FaultKind::Truncate), Seen::Raw, R"({"timestamp":)", false},
    {"ClockText", Route::Clock, Make(FaultKind::Text, 0, R"({"timestamp":-5})"), Seen::Raw,
     R"({"timestamp":-5})", false},
};

class RewardServerFaults : public ::testing::TestWithParam<FaultCase> {};

TEST_P(RewardServerFaults, SpoilTheirRouteOnlyForTheirTimes) {
    const FaultCase& c = GetParam();
    RewardServer server(TestServerSetup(ShippedScenario(), ":memory:", [] { return kServerClockMs; }));
    ASSERT_TRUE(server.Start(0));
    Fault once = c.fault;
    // The case is constant and shared, so a copy is limited to one use; the second request below
    // then has to be answered normally.
    once.times = 1;
    server.SetFault(c.route, once);
    // The client is a parameter because the second request uses a new one. The clock case leaves
    // the switch and falls to the GET at the end, as it has no body to post.
    auto ask = [&](httplib::Client& client) {
        switch (c.route) {
        case Route::Config:
            return PostTo(client, c.route, Sealed(kConfigRequest));
        case Route::Submit:
            return PostTo(client, c.route, Sealed(Order("PayPal", "AllAmount", 1, 1)));
        case Route::Clock:
            break;
        }
        return client.Get(rewardserver::PathOf(c.route));
    };
    auto client = LoopbackClient(server.Port());
    // The other routes stay well.
    if (c.route != Route::Clock) {
        // Skipped for the clock cases, where this extra request would use up the single fault and
        // raise the count checked at the end.
        EXPECT_EQ(client.Get("/timestamp")->status, 200);
    }
    const auto spoiled = ask(client);
    switch (c.seen) {
    case Seen::Status:
        ASSERT_TRUE(spoiled);
        EXPECT_EQ(std::to_string(spoiled->status), c.expected);
        break;
    case Seen::Cut:
        // The streamed message is evaluated only if the check fails, that is, when an answer
        // exists; otherwise reading its body would go through an empty result.
        EXPECT_FALSE(spoiled) << "the answer came whole: " << spoiled->body;
        break;
    case Seen::Undecryptable:
        ASSERT_TRUE(spoiled);
        EXPECT_EQ(spoiled->status, 200);
        EXPECT_FALSE(RdmNS::RdmBase::AesDecryptorBase64(spoiled->body, TestRewardKey()));
        // The exact size shows that all 3000000 bytes arrived, so the body fails to decrypt
        // because of its content and not because it was cut.
        if (c.fault.kind == FaultKind::Huge) {
            EXPECT_EQ(spoiled->body.size(), c.fault.size);
        }
        break;
    case Seen::Decrypts:
        ASSERT_TRUE(spoiled);
        EXPECT_EQ(RdmNS::RdmBase::AesDecryptorBase64(spoiled->body, TestRewardKey()).value_or("?"),
                  c.expected);
        break;
    case Seen::Raw:
        ASSERT_TRUE(spoiled);
        EXPECT_EQ(spoiled->body, c.expected);
        break;
    }
    // This has to come before the second request, which on the submit route records an order of
    // its own.
    EXPECT_EQ(server.Orders().size(), c.orderRecorded ? 1u : 0u);
    // Used up: the next request is answered well.
    auto fresh = LoopbackClient(server.Port());
    // A new client opens its own connection, so nothing left over from the spoiled exchange, such
    // as a closed socket, can affect this one.
    const auto healed = ask(fresh);
    ASSERT_TRUE(healed);
    EXPECT_EQ(healed->status, 200);
    // Clock answers are plain JSON and would not decrypt, so they are checked by status alone.
    if (c.route != Route::Clock) {
        EXPECT_TRUE(Opened(healed->body));
    }
    // The spoiled request counts as well, even one that was dropped without an answer.
    EXPECT_EQ(server.Requests(c.route), 2);
}

INSTANTIATE_TEST_SUITE_P(Routes, RewardServerFaults, ::testing::ValuesIn(kFaultCases),
                         testing_support::ByName{});

TEST(RewardServerTest, ADelayFaultWaitsThenAnswersAndAStopCutsItShort) {
    RewardServer server(TestServerSetup(ShippedScenario(), ":memory:", [] { return kServerClockMs; }));
    ASSERT_TRUE(server.Start(0));
    Fault slow;
    // Only the delay is set, so the answer itself stays whole and merely comes late.
    slow.delay = std::chrono::milliseconds(300);
    server.SetFault(Route::Clock, slow);
    auto client = LoopbackClient(server.Port());
    auto start = std::chrono::steady_clock::now();
    const auto late = client.Get("/timestamp");
    ASSERT_TRUE(late);
    EXPECT_EQ(late->body, R"({"timestamp":1700000000123})");
    // The start was taken before the request, so the measured time holds the full delay plus the
    // exchange, and only a lower bound can be checked.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(300));

    slow.delay = std::chrono::seconds(60);
    server.SetFault(Route::Clock, slow);
    // The port is captured by value, so the thread does not touch the server object. Its result is
    // ignored, since the stop is expected to cut the request off.
    std::thread waiting([port = server.Port()] { LoopbackClient(port).Get("/timestamp"); });
    // A request is counted before its delay ends, so reaching 2 means the second one has arrived
    // and is waiting. Stopping earlier might find nothing to interrupt.
    while (server.Requests(Route::Clock) < 2)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    start = std::chrono::steady_clock::now();
    server.Stop();
    // The delay has nearly a minute left, so returning within five seconds shows that Stop wakes
    // the waiting handler instead of sitting it out.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    // A std::thread that is still joinable when destroyed ends the program, so it is joined here.
    waiting.join();
}

// The problem is compared as a whole, which fixes the path to the bad value as well as the
// wording.
struct ScenarioCase {
    const char* name;
    const char* text;
    const char* problem;
};

void PrintTo(const ScenarioCase& c, std::ostream* os) {
    *os << c.name;
}

// Paths use zero-based positions, as in currencies[0].items[0].value. The cases cover wrong JSON
// types, a missing name, a list of the wrong length, a fraction where a whole number is needed
// (1.5) and a number outside its range (42, when a status runs from 100 to 599).
const ScenarioCase kScenarioCases[] = {
    {"NotJson", "{", "the scenario is not JSON"},
    {"NotAnObject", "[]", "scenario is not an object"},
    {"CashOutNotABool", R"({"cashOut":"yes"})", "scenario.cashOut is not true or false"},
    {"CurrencyWithoutName", R"({"currencies":[{"isFloat":true}]})",
     "scenario.currencies[0].currency is missing"},
    {"ItemValueAsText", R"({"currencies":[{"currency":"PayPal","items":[{"name":"a","value":"5"}]}]})",
     "scenario.currencies[0].items[0].value is not a number"},
    {"BracketOfTwo", R"({"currencies":[{"currency":"PayPal","cashRule":{"brackets":[[0,1]]}}]})",
     "scenario.currencies[0].cashRule.brackets[0] is not [minAmount, randMin, randMax]"},
    {"PopParamNotWhole", R"({"currencies":[{"currency":"PayPal","popRules":[{"name":"x","param":1.5}]}]})",
     "scenario.currencies[0].popRules[0].param is not a whole number"},
    {"UnknownFault", R"({"faults":{"clock":{"kind":"melt"}}})",
     "scenario.faults.clock: no fault is called melt"},
    {"FaultStatusOutOfRange", R"({"faults":{"submit":{"kind":"status","status":42}}})",
     "scenario.faults.submit: fault status is not a whole number from 100 to 599"},
};

class RewardServerScenarios : public ::testing::TestWithParam<ScenarioCase> {};

TEST_P(RewardServerScenarios, AreRefusedNamingTheFaultAndWhereItIs) {
    std::string problem;
    // No server is involved: a bad scenario yields an empty result and is never turned into a
    // setup.
    EXPECT_FALSE(rewardserver::ParseScenario(GetParam().text, &problem));
    EXPECT_EQ(problem, GetParam().problem);
}

INSTANTIATE_TEST_SUITE_P(Files, RewardServerScenarios, ::testing::ValuesIn(kScenarioCases),
                         testing_support::ByName{});

TEST(RewardServerTest, AScenarioFileCanStartWithFaultsAndCashOutOff) {
    std::string problem;
    const auto scenario = rewardserver::ParseScenario(
        R"({"cashOut":false,"faults":{"config":{"kind":"status","status":502,"times":2}}})", &problem);
    ASSERT_TRUE(scenario) << problem;
    // The faults travel inside the scenario, so they apply from the first request without a call
    // to SetFault.
    RewardServer server(TestServerSetup(*scenario));
    ASSERT_TRUE(server.Start(0));
    auto client = LoopbackClient(server.Port());
    EXPECT_EQ(PostTo(client, Route::Config, Sealed(kConfigRequest))->status, 502);
    EXPECT_EQ(PostTo(client, Route::Config, Sealed(kConfigRequest))->status, 502);
    // With times at 2 the first two requests get the 502, and the third reaches the scenario
    // itself, where cash-out is off.
    const auto third = PostTo(client, Route::Config, Sealed(kConfigRequest));
    ASSERT_EQ(third->status, 200);
    EXPECT_EQ(RdmNS::Json::Serialize(*Opened(third->body)), R"({"isSuccess":false})");
}

} // namespace

namespace {

RdmNS::JsonValue TokenOrder(const std::string& token, double value = 2) {
    RdmNS::JsonValue order = Order("PayPal", "AllAmount", value, value);
    // An empty token leaves the field out altogether, which gives an order without a token.
    // Otherwise it travels among the achievements, next to the counters.
    if (!token.empty()) order["achievement"]["RDM_order_token"] = token;
    return order;
}

// The decrypted answer to one order, as text.
std::string OrderAnswer(httplib::Client& client, const RdmNS::JsonValue& order) {
    const auto reply = PostTo(client, Route::Submit, Sealed(order));
    // A lost connection and any status other than 200 both become the same plain text, so a
    // comparison that fails shows what happened instead of dereferencing an empty result.
    if (!reply || reply->status != 200) return "no answer";
    const auto json = Opened(reply->body);
    return json ? RdmNS::Json::Serialize(*json) : "unreadable";
}

} // namespace

TEST(RewardServerTest, AnOrderIsRecordedOncePerTokenAndARepeatHearsTheFirstAnswer) {
    // The clock lambda refers to this variable, so the test moves the server's time forward by
    // changing it.
    std::int64_t nowMs = 1'700'000'000'123;
    RewardServer server(TestServerSetup(ShippedScenario(), ":memory:", [&nowMs] { return nowMs; }));
    ASSERT_TRUE(server.Start(0));
    auto client = LoopbackClient(server.Port());
    const std::string first = R"({"isSuccess":true,"data":{"reviewId":"rv1","timestamp":1700000000}})";
    EXPECT_EQ(OrderAnswer(client, TokenOrder("tok-a")), first);

    // Later, with another value and under a scenario that refuses all: still the first answer.
    nowMs += 90'000;
    // The token alone identifies the order: the new value of 3 and the later clock change nothing,
    // and the stored answer comes back with its first timestamp.
    EXPECT_EQ(OrderAnswer(client, TokenOrder("tok-a", 3)), first);
    auto refusing = ShippedScenario();
    refusing.refuseOrders = "review is closed today";
    server.SetScenario(refusing);
    // The book is consulted before the scenario's refusal, so an order accepted earlier stays
    // accepted.
    EXPECT_EQ(OrderAnswer(client, TokenOrder("tok-a")), first);

    // A refusal is recorded once too, and stays the answer once the scenario would accept.
    const std::string refused = R"({"isSuccess":false,"msg":"review is closed today"})";
    EXPECT_EQ(OrderAnswer(client, TokenOrder("tok-b")), refused);
    server.SetScenario(ShippedScenario());
    EXPECT_EQ(OrderAnswer(client, TokenOrder("tok-b")), refused);

    // Another token is another order; orders without a token are each recorded.
    EXPECT_EQ(OrderAnswer(client, TokenOrder("tok-c")),
              R"({"isSuccess":true,"data":{"reviewId":"rv3","timestamp":1700000090}})");
    // The numbers follow the rows, not the acceptances: tok-b took 2 although it was refused, so
    // tok-c got rv3 and this one gets rv4. The clock stands at 1700000090123 ms, hence 1700000090.
    EXPECT_EQ(OrderAnswer(client, TokenOrder("")),
              R"({"isSuccess":true,"data":{"reviewId":"rv4","timestamp":1700000090}})");
    EXPECT_EQ(OrderAnswer(client, TokenOrder("")),
              R"({"isSuccess":true,"data":{"reviewId":"rv5","timestamp":1700000090}})");

    const auto orders = server.Orders();
    // Eight requests left five rows: tok-a, tok-b and tok-c once each, and two without a token.
    ASSERT_EQ(orders.size(), 5u);
    EXPECT_EQ(orders[0].token, "tok-a");
    // The repeat that asked for 3 did not overwrite the first value.
    EXPECT_EQ(orders[0].itemValue, 2);
    EXPECT_EQ(orders[1].token, "tok-b");
    EXPECT_EQ(orders[1].state, "refused");
    EXPECT_EQ(orders[3].token, "");
}

TEST(RewardServerTest, ALostAnswerIsRepeatedFromTheBookEvenAfterARestartAndAnOldBookGetsTokens) {
    testing_support::TempDir folder("rewardserver");
    const auto file = folder.Path() / "orders.sqlite";
    {
        // A book written before orders had tokens.
        engine::SqliteDb old = engine::SqliteDb::Open(file);
        // This table has no token column, so a server opening the file must add one without losing
        // the rows already there.
        old.Exec("CREATE TABLE orders (id INTEGER PRIMARY KEY AUTOINCREMENT, review_id TEXT NOT NULL,"
                 " received_ms INTEGER NOT NULL, game_id TEXT NOT NULL, device_id TEXT NOT NULL,"
                 " currency TEXT NOT NULL, item_name TEXT NOT NULL, item_value REAL NOT NULL,"
                 " amount REAL NOT NULL, account TEXT NOT NULL, email TEXT NOT NULL, state TEXT NOT NULL,"
                 " reason TEXT NOT NULL)");
        // The old row takes id 1 and review id rv1, so the next order has to become rv2.
        old.Exec("INSERT INTO orders (review_id, received_ms, game_id, device_id, currency, item_name,"
                 " item_value, amount, account, email, state, reason) VALUES"
                 " ('rv1', 5000, 'lotusgem', 'd0', 'PayPal', 'AllAmount', 1, 1, 'a', 'a', 'accepted', '')");
    }
    {
        RewardServer server(TestServerSetup(ShippedScenario(), file, [] { return std::int64_t{7'000'000}; }));
        ASSERT_TRUE(server.Start(0));
        Fault drop;
        drop.kind = FaultKind::Drop;
        drop.times = 1;
        server.SetFault(Route::Submit, drop);
        auto client = LoopbackClient(server.Port());
        // The order is written before the connection is dropped: the client hears nothing, yet the
        // book holds two rows.
        EXPECT_EQ(OrderAnswer(client, TokenOrder("tok-lost")), "no answer");
        ASSERT_EQ(server.Orders().size(), 2u);
    }
    // The clock now reads 9000 seconds instead of 7000, so the timestamp in the answer tells
    // whether it was rebuilt from the stored row or made anew.
    RewardServer server(TestServerSetup(ShippedScenario(), file, [] { return std::int64_t{9'000'000}; }));
    ASSERT_TRUE(server.Start(0));
    auto client = LoopbackClient(server.Port());
    EXPECT_EQ(OrderAnswer(client, TokenOrder("tok-lost")),
              R"({"isSuccess":true,"data":{"reviewId":"rv2","timestamp":7000}})");
    const auto orders = server.Orders();
    // Still two rows: the repeat found tok-lost in the file, so neither the restart nor the lost
    // answer led to a second order.
    ASSERT_EQ(orders.size(), 2u);
    EXPECT_EQ(orders[0].reviewId, "rv1");
    // Rows from before the change read as having an empty token, the same as orders sent without
    // one.
    EXPECT_EQ(orders[0].token, "");
    EXPECT_EQ(orders[1].token, "tok-lost");
}
